# Builds everything with one sanitizer when LV_SANITIZE names it (CI uses "thread" for the saves).
if(LV_SANITIZE)
  add_compile_options(-fsanitize=${LV_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${LV_SANITIZE})
  # Programs that would leave their teardown to the operating system do it by hand here, for the
  # sanitizer's checks at exit.
  add_compile_definitions(LV_SANITIZED=1)
endif()
