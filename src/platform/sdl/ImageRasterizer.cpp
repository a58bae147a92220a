/*
 * Decodes image bytes into RGBA32 surfaces through SDL_image, and reads facts from files and
 * pixels without drawing them. Rasterize takes the format that FormatOf picks from a name; its
 * surface can then go to Summarise and, last of all, to RewriteAsArgb8888, which leaves bytes that
 * no longer match the surface's stated format. SvgSize works apart from SDL: it scans the root tag
 * as text with the small parsers above it. The class keeps no state between calls.
 */
#include "platform/sdl/ImageRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/sdl/SdlImageLibrary.h"

namespace lv::platform {
namespace {

// How far into the file the root element's start tag is looked for.
constexpr std::size_t kSvgHeadBytes = 4096;

bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of an attribute of a start tag, without its quotes; none when absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  // A hit counts only as a whole attribute name: after white space and before an equals sign.
  // Searching for "width" thus passes over stroke-width="2", where a hyphen comes first, and goes
  // on from the next character.
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    std::size_t i = at + name.size();
    if (at == 0 || !IsXmlSpace(tag[at - 1])) {
      continue;
    }
    while (i < tag.size() && IsXmlSpace(tag[i])) {
      ++i;
    }
    if (i >= tag.size() || tag[i] != '=') {
      continue;
    }
    ++i;
    while (i < tag.size() && IsXmlSpace(tag[i])) {
      ++i;
    }
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
      return std::nullopt;
    }
    // The value ends at the same kind of quote that opened it, so the other kind may stand inside.
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// A number at the front of text, and what follows it.
std::optional<float> Number(std::string_view& text) {
  // from_chars skips no leading white space, and a viewBox may part its numbers with commas, so
  // both are dropped first.
  while (!text.empty() && (IsXmlSpace(text.front()) || text.front() == ',')) {
    text.remove_prefix(1);
  }
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // Cutting off what was read lets repeated calls walk through a list: "0 0 24 32" gives 0, 0, 24
  // and 32 in turn.
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// A length in pixels: a plain number or one in px; other units are not read here.
std::optional<float> PixelLength(std::string_view text) {
  std::optional<float> value = Number(text);
  while (!text.empty() && IsXmlSpace(text.back())) {
    text.remove_suffix(1);
  }
  // "120.5px" leaves "px" and gives 120.5; "50%" leaves "%" and gives none.
  if (!value || (!text.empty() && text != "px")) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> ImageRasterizer::SvgSize(
    std::span<const std::uint8_t> bytes) {
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()),
                              std::min(bytes.size(), kSvgHeadBytes));
  std::size_t open = head.find("<svg");
  // The name must end after "<svg", or a longer element name with the same beginning would be
  // taken for the root.
  while (open != std::string_view::npos && open + 4 < head.size() && !IsXmlSpace(head[open + 4])) {
    open = head.find("<svg", open + 4);
  }
  const std::size_t close = open == std::string_view::npos ? open : head.find('>', open);
  // Also reached when the tag runs past the bytes looked at: a tag cut short is not read.
  if (close == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view tag = head.substr(open, close - open);
  const auto widthText = Attribute(tag, "width");
  const auto heightText = Attribute(tag, "height");
  std::optional<float> width;
  std::optional<float> height;
  // A file that states only one of the two gets no size, and its viewBox is not asked.
  if (widthText && heightText) {
    width = PixelLength(*widthText);
    height = PixelLength(*heightText);
  } else if (!widthText && !heightText) {
    if (auto box = Attribute(tag, "viewBox")) {
      std::string_view numbers = *box;
      // These two calls step over the box's origin. The test is whether a number was read, not its
      // value, so an origin of 0 0 passes.
      if (Number(numbers) && Number(numbers)) {
        width = Number(numbers);
        height = Number(numbers);
      }
    }
  }
  // The upper bound also keeps the casts to int32 below in range. A size of 120.5 by 80 passes and
  // is returned as 121 by 80.
  if (!width || !height || *width <= 0.0f || *height <= 0.0f || *width > 65536.0f ||
      *height > 65536.0f) {
    return std::nullopt;
  }
  return std::pair{static_cast<std::int32_t>(std::ceil(*width)),
                   static_cast<std::int32_t>(std::ceil(*height))};
}

// One byte each for minor and patch, with major above them: 1.2.3 would give 0x010203.
std::uint32_t ImageRasterizer::Version() {
  return static_cast<std::uint32_t>(SDL_IMAGE_MAJOR_VERSION) << 16 |
         static_cast<std::uint32_t>(SDL_IMAGE_MINOR_VERSION) << 8 |
         static_cast<std::uint32_t>(SDL_IMAGE_PATCHLEVEL);
}

ImageRasterizer::Summary ImageRasterizer::Summarise(const SDL_Surface& surface) {
  if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_RGBA32 ||
      surface.pixels == nullptr || surface.w <= 0 || surface.h <= 0) {
    return {};
  }
  // Pixels are compared as words: the alpha mask is alpha's byte of a word, whatever the
  // machine's byte order.
  constexpr Rgba kAlphaBytes{0, 0, 0, 255};
  std::uint32_t alphaMask = 0;
  std::memcpy(&alphaMask, kAlphaBytes.data(), sizeof alphaMask);
  std::uint32_t first = 0;
  // Every pixel is compared with the first, which is therefore also the colour reported when all
  // match. memcpy reads the word without asking for an aligned address.
  std::memcpy(&first, surface.pixels, sizeof first);
  bool opaque = true;
  bool uniform = true;
  // Once a see-through pixel and a second colour have both been met, no further row can change the
  // answer.
  for (int y = 0; y < surface.h && (opaque || uniform); ++y) {
    // Rows are stepped by pitch, which can be larger than four bytes times the width; padding at a
    // row's end is never looked at.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, row + x * 4, sizeof pixel);
      opaque = opaque && (pixel & alphaMask) == alphaMask;
      uniform = uniform && pixel == first;
    }
  }
  Summary summary;
  summary.Opaque = opaque;
  if (uniform) {
    Rgba colour{};
    std::memcpy(colour.data(), &first, sizeof first);
    summary.Colour = colour;
  }
  return summary;
}

// Not to be called twice on one surface: the format check would pass again, and on a little-endian
// machine the second pass would swap red and blue back.
bool ImageRasterizer::RewriteAsArgb8888(SDL_Surface& surface) {
  if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_RGBA32 ||
      surface.pixels == nullptr || surface.w <= 0 || surface.h <= 0) {
    return false;
  }
  // Bytes are read as RGBA32 keeps them and written back as one native word each, so the result
  // is ARGB8888 on either byte order.
  for (int y = 0; y < surface.h; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch;
    for (int x = 0; x < surface.w; ++x) {
      std::uint8_t* at = row + x * 4;
      // All four bytes are read before any is overwritten. Red 0x11, green 0x22, blue 0x33 and
      // alpha 0x44 become the word 0x44112233.
      const std::uint32_t word = static_cast<std::uint32_t>(at[3]) << 24 |
                                 static_cast<std::uint32_t>(at[0]) << 16 |
                                 static_cast<std::uint32_t>(at[1]) << 8 | at[2];
      std::memcpy(at, &word, sizeof word);
    }
  }
  return true;
}

ImageRasterizer::Format ImageRasterizer::FormatOf(const std::string& fileName) {
  // A shorter name would make the subtraction below wrap round and substr throw.
  if (fileName.size() < 4) {
    return Format::Png;
  }
  std::string extension = fileName.substr(fileName.size() - 4);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".svg" ? Format::Svg : Format::Png;
}

SDL_Surface* ImageRasterizer::Rasterize(std::span<const std::uint8_t> bytes, Format format,
                                        std::int32_t heightPixels, std::string* error) {
  // SDL_RWFromConstMem takes its size as an int, so a larger span could not be passed on whole.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    if (error != nullptr) {
      *error = "empty or oversized image file";
    }
    return nullptr;
  }
  const SdlImageLibrary* images = SdlImageLibrary::Get(error);
  if (images == nullptr) {
    return nullptr;
  }
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = nullptr;
  if (format == Format::Svg) {
    // Width 0: SDL_image scales by the height alone, so the aspect ratio is kept.
    loaded = images->LoadSizedSvg(source, 0, std::max(heightPixels, 0));
    // The SVG loader leaves the stream open, whereas Load is told by its second argument to close
    // it; each branch closes it once.
    SDL_RWclose(source);
  } else {
    loaded = images->Load(source, true);
  }
  if (loaded == nullptr) {
    if (error != nullptr) {
      *error = SDL_GetError();
    }
    return nullptr;
  }
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) {
    return loaded;  // as SDL_image rasterises SVG: a copy would only double the peak
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The loaded surface is freed whether or not the conversion worked, so a failure leaks nothing
  // and returns nullptr.
  SDL_FreeSurface(loaded);
  if (converted == nullptr && error != nullptr) {
    *error = SDL_GetError();
  }
  return converted;
}

}  // namespace lv::platform
