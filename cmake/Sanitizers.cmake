# Builds everything with one sanitizer when LV_SANITIZE names it (CI uses "thread" for the saves).
if(LV_SANITIZE)
  add_compile_options(-fsanitize=${LV_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LV_SANITIZE})
endif()
