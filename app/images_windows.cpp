/*
 * Draws the program's pictures into 32-bit top-down DIB sections through memory device contexts.
 * Round shapes go through DrawSmooth: a paint callback draws on a canvas kOversample times larger
 * each way, and Downsample averages it back to the asked size. Glyph points are kept in hundredths
 * of a pixel by P and scaled by StrokeLines, so thin strokes keep their fractional positions. The
 * icon combines two smoothed pictures, the drawing on black and the square's coverage, into colour
 * with alpha. Every canvas OpenCanvas fills must go through CloseCanvas, which puts the old bitmap
 * back before deleting the context.
 */
#include "app/images.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/scoped_win.h"

namespace {

// Pictures with round shapes are drawn at four times their size and then
// averaged down, which gives them smooth edges.
constexpr int kOversample = 4;

// oldBitmap is what SelectObject displaced and must be selected back before the DC goes; pixels
// points into the DIB memory, one 0x00RRGGBB word per pixel, valid only while bitmap lives.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

bool OpenCanvas(Canvas& canvas, int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // With top-down rows, pixel (x, y) sits at pixels[y * width + x], which Downsample and
  // CreateProgramIcon index directly.
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  canvas.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!canvas.bitmap) return false;
  canvas.dc = CreateCompatibleDC(nullptr);
  // On failure nothing is left open, so a failed canvas has a null dc and bitmap and CloseCanvas
  // on it does nothing.
  if (!canvas.dc) {
    DeleteObject(canvas.bitmap);
    canvas.bitmap = nullptr;
    return false;
  }
  canvas.oldBitmap = SelectObject(canvas.dc, canvas.bitmap);
  canvas.pixels = static_cast<std::uint32_t*>(bits);
  canvas.width = width;
  canvas.height = height;
  return true;
}

// Releases the drawing context; the bitmap is handed to the caller, or
// deleted when `keepBitmap` is false.
HBITMAP CloseCanvas(Canvas& canvas, bool keepBitmap) {
  if (canvas.dc) {
    // Batched GDI drawing is flushed so it reaches the pixels, and the bitmap is deselected before
    // DeleteDC because a bitmap still selected into a DC cannot be deleted.
    GdiFlush();
    SelectObject(canvas.dc, canvas.oldBitmap);
    DeleteDC(canvas.dc);
    canvas.dc = nullptr;
  }
  HBITMAP bitmap = canvas.bitmap;
  canvas.bitmap = nullptr;
  if (!keepBitmap && bitmap) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  RECT rect = {left, top, right, bottom};
  ScopedBrush brush(CreateSolidBrush(colour));
  if (!brush) return;
  FillRect(dc, &rect, brush.Get());
}

void FillEllipse(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  ScopedBrush brush(CreateSolidBrush(colour));
  if (!brush) return;
  HGDIOBJ oldBrush = SelectObject(dc, brush.Get());
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // With NULL_PEN, GDI fills one pixel short at the right and bottom, so the +1 makes the given
  // right and bottom edges part of the shape.
  Ellipse(dc, left, top, right + 1, bottom + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

// A polyline in design units (of a picture `size` wide) drawn with a round
// pen of `width` design units on a canvas `scale` times larger.
void StrokeLines(HDC dc, const std::vector<POINT>& designPoints100, double width, double scale,
                 COLORREF colour) {
  LOGBRUSH brush = {BS_SOLID, colour, 0};
  // A geometric pen is needed for round caps and joins; its width is in canvas pixels, e.g. 1.6
  // design units at scale 4 gives lround(6.4) = 6.
  ScopedPen pen(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                             static_cast<DWORD>(std::lround(width * scale)), &brush, 0, nullptr));
  if (!pen) return;
  std::vector<POINT> points;
  for (const POINT& p : designPoints100) {
    // Hundredths back to canvas pixels: a design x of 1050 (10.5 px) at scale 4 becomes 1050 * 4 /
    // 100 = 42.
    points.push_back({static_cast<LONG>(std::lround(p.x * scale / 100.0)),
                      static_cast<LONG>(std::lround(p.y * scale / 100.0))});
  }
  HGDIOBJ oldPen = SelectObject(dc, pen.Get());
  Polyline(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, oldPen);
}

// Averages each block of kOversample x kOversample pixels into a new bitmap.
HBITMAP Downsample(const Canvas& big, int width, int height) {
  Canvas small;
  if (!OpenCanvas(small, width, height)) return nullptr;
  // The big canvas's pixels are read directly from memory, so all pending drawing must have landed
  // first.
  GdiFlush();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      unsigned sum[3] = {0, 0, 0};
      for (int dy = 0; dy < kOversample; ++dy) {
        for (int dx = 0; dx < kOversample; ++dx) {
          // Row y * kOversample + dy of the big canvas, whose width is width * kOversample; the
          // block for small pixel (1, 0) starts at big pixel (4, 0).
          std::uint32_t p = big.pixels[(y * kOversample + dy) * big.width + x * kOversample + dx];
          sum[0] += p & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += (p >> 16) & 0xFF;
        }
      }
      const unsigned n = kOversample * kOversample;
      // Adding n / 2 rounds to nearest: half-covered white, sum 8 * 255 = 2040, gives (2040 + 8) /
      // 16 = 128. The top byte stays zero.
      small.pixels[y * width + x] = ((sum[2] + n / 2) / n) << 16 | ((sum[1] + n / 2) / n) << 8 |
                                    ((sum[0] + n / 2) / n);
    }
  }
  return CloseCanvas(small, true);
}

// Draws with `paint(dc, scale)` on an oversampled canvas and returns the
// smoothed picture of `width` x `height`.
template <typename Paint>
HBITMAP DrawSmooth(int width, int height, Paint paint) {
  Canvas big;
  if (!OpenCanvas(big, width * kOversample, height * kOversample)) return nullptr;
  paint(big.dc, static_cast<double>(kOversample));
  GdiFlush();
  HBITMAP result = Downsample(big, width, height);
  // The oversampled bitmap is always deleted; the result is nullptr when Downsample could not open
  // its canvas.
  CloseCanvas(big, false);
  return result;
}

// Glyph points are given in hundredths of a pixel of a picture `design`
// pixels wide, then scaled to the picture's real size.
POINT P(double x, double y) { return {static_cast<LONG>(std::lround(x * 100)), static_cast<LONG>(std::lround(y * 100))}; }

HBITMAP DrawTitleButton(TitleButtonGlyph glyph, int size, COLORREF background) {
  return DrawSmooth(size, size, [&](HDC dc, double scale) {
    // Fill works in canvas pixels (size * scale), while the glyph points below are in final-size
    // pixels that StrokeLines scales itself.
    Fill(dc, 0, 0, static_cast<int>(size * scale), static_cast<int>(size * scale), background);
    // For size 24, unit is 0.75, so the minimise bar runs from x 7.875 to 16.125 at y 12.375, 1.2
    // pixels thick.
    double unit = size / 32.0;  // glyphs are laid out on a 32 x 32 grid
    std::vector<POINT> line;
    if (glyph == TitleButtonGlyph::Minimise) {
      line = {P(10.5 * unit, 16.5 * unit), P(21.5 * unit, 16.5 * unit)};
      StrokeLines(dc, line, 1.6 * unit, scale, kWhite);
    } else {
      line = {P(11 * unit, 11 * unit), P(21 * unit, 21 * unit)};
      StrokeLines(dc, line, 1.6 * unit, scale, kWhite);
      line = {P(21 * unit, 11 * unit), P(11 * unit, 21 * unit)};
      StrokeLines(dc, line, 1.6 * unit, scale, kWhite);
    }
  });
}

// Caption buttons are not oversampled: the text is drawn straight at final size. DT_NOPREFIX shows
// an & literally; the font stays the caller's and is only borrowed.
HBITMAP DrawCaptionButton(const wchar_t* caption, int width, int height, HFONT font, COLORREF colour) {
  Canvas canvas;
  if (!OpenCanvas(canvas, width, height)) return nullptr;
  Fill(canvas.dc, 0, 0, width, height, colour);
  HGDIOBJ oldFont = SelectObject(canvas.dc, font);
  SetBkMode(canvas.dc, TRANSPARENT);
  SetTextColor(canvas.dc, kWhite);
  RECT rect = {0, 0, width, height};
  DrawTextW(canvas.dc, caption, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(canvas.dc, oldFont);
  return CloseCanvas(canvas, true);
}

}  // namespace

PictureButtonImages CreateTitleButtonImages(TitleButtonGlyph glyph, int size) {
  PictureButtonImages images;
  images.normal = DrawTitleButton(glyph, size, kTitleBlue);
  // Hover and pressed look the same but are drawn as separate bitmaps, because each image is
  // deleted on its own and sharing one would delete it twice.
  COLORREF active = glyph == TitleButtonGlyph::Minimise ? kTitleBlueDark : kCloseRed;
  images.hover = DrawTitleButton(glyph, size, active);
  images.pressed = DrawTitleButton(glyph, size, active);
  return images;
}

PictureButtonImages CreateCaptionButtonImages(const wchar_t* caption, int width, int height, HFONT font) {
  PictureButtonImages images;
  images.normal = DrawCaptionButton(caption, width, height, font, kTitleBlue);
  images.hover = DrawCaptionButton(caption, width, height, font, kTitleBlueDark);
  images.pressed = DrawCaptionButton(caption, width, height, font, kButtonBluePressed);
  return images;
}

// Each handle is nulled after deletion, so calling this again, or after a move left the images
// empty, deletes nothing twice.
void DeletePictureButtonImages(PictureButtonImages& images) {
  for (HBITMAP* image : {&images.normal, &images.hover, &images.pressed}) {
    if (*image) DeleteObject(*image);
    *image = nullptr;
  }
}

HBITMAP CreatePromptPicture(PromptKind kind, int size, COLORREF background) {
  COLORREF circle;
  switch (kind) {
    case PromptKind::Question:
    case PromptKind::Exclamation: circle = RGB(26, 155, 249); break;
    case PromptKind::Failure: circle = RGB(251, 96, 104); break;
    case PromptKind::Success: circle = RGB(18, 150, 219); break;
    // Any kind not listed above, including Plain, gets no picture.
    default: return nullptr;
  }
  return DrawSmooth(size, size, [&](HDC dc, double scale) {
    int edge = static_cast<int>(size * scale);
    Fill(dc, 0, 0, edge, edge, background);
    // FillEllipse adds one to right and bottom, so edge - 1 makes the circle touch all four canvas
    // edges.
    FillEllipse(dc, 0, 0, edge - 1, edge - 1, circle);
    double u = size / 48.0;  // glyphs are laid out on a 48 x 48 grid
    std::vector<POINT> stroke;
    switch (kind) {
      case PromptKind::Question: {  // question mark: a hook, its stem and a dot
        const double cx = 24, cy = 19, r = 7.5;
        // Twenty-seven points on a radius 7.5 arc around (24, 19), y taken with minus sine because
        // rows grow downward: 200 degrees starts near (16.95, 21.57) at the left, -60 ends near
        // (27.75, 25.5), then the stem drops to (24, 31).
        for (int degrees = 200; degrees >= -60; degrees -= 10) {
          double a = degrees * 3.14159265358979 / 180.0;
          stroke.push_back(P((cx + r * std::cos(a)) * u, (cy - r * std::sin(a)) * u));
        }
        stroke.push_back(P(24 * u, 28.5 * u));
        stroke.push_back(P(24 * u, 31 * u));
        StrokeLines(dc, stroke, 4.2 * u, scale, kWhite);
        // FillEllipse does not scale, so the dot's design coordinates are multiplied by u and
        // scale here; its diameter is 4.8 grid units.
        FillEllipse(dc, static_cast<int>((21.6 * u) * scale), static_cast<int>((35.4 * u) * scale),
                    static_cast<int>((26.4 * u) * scale), static_cast<int>((40.2 * u) * scale), kWhite);
        break;
      }
      case PromptKind::Exclamation:  // exclamation mark
        stroke = {P(24 * u, 12 * u), P(24 * u, 28 * u)};
        StrokeLines(dc, stroke, 4.6 * u, scale, kWhite);
        FillEllipse(dc, static_cast<int>((21.5 * u) * scale), static_cast<int>((32.5 * u) * scale),
                    static_cast<int>((26.5 * u) * scale), static_cast<int>((37.5 * u) * scale), kWhite);
        break;
      case PromptKind::Failure:  // x
        stroke = {P(16.5 * u, 16.5 * u), P(31.5 * u, 31.5 * u)};
        StrokeLines(dc, stroke, 4.2 * u, scale, kWhite);
        stroke = {P(31.5 * u, 16.5 * u), P(16.5 * u, 31.5 * u)};
        StrokeLines(dc, stroke, 4.2 * u, scale, kWhite);
        break;
      case PromptKind::Success:  // check mark
        stroke = {P(13.5 * u, 24.5 * u), P(21 * u, 32 * u), P(34.5 * u, 17 * u)};
        StrokeLines(dc, stroke, 4.2 * u, scale, kWhite);
        break;
      case PromptKind::Plain:
        break;
    }
  });
}

HICON CreateProgramIcon(int size) {
  auto roundedSquare = [size](HDC dc, double scale, COLORREF colour) {
    int edge = static_cast<int>(size * scale);
    ScopedBrush brush(CreateSolidBrush(colour));
    if (!brush) return;
    HGDIOBJ oldBrush = SelectObject(dc, brush.Get());
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // Both icon passes draw the square through this one lambda, so the coverage matches the
    // coloured square pixel for pixel.
    RoundRect(dc, 0, 0, edge + 1, edge + 1, edge / 4, edge / 4);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  };
  // The picture on black, and how much of each pixel the square covers.
  ScopedBitmap picture(DrawSmooth(size, size, [&](HDC dc, double scale) {
    int edge = static_cast<int>(size * scale);
    Fill(dc, 0, 0, edge, edge, kBlack);
    roundedSquare(dc, scale, kTitleBlue);
    double u = size / 32.0;  // the K on a 32 x 32 grid
    std::vector<POINT> stroke = {P(11 * u, 8 * u), P(11 * u, 24 * u)};
    StrokeLines(dc, stroke, 3.4 * u, scale, kWhite);
    stroke = {P(22 * u, 8 * u), P(12.5 * u, 16.5 * u), P(22.5 * u, 24 * u)};
    StrokeLines(dc, stroke, 3.4 * u, scale, kWhite);
  }));
  ScopedBitmap coverage(DrawSmooth(size, size, [&](HDC dc, double scale) {
    int edge = static_cast<int>(size * scale);
    Fill(dc, 0, 0, edge, edge, kBlack);
    roundedSquare(dc, scale, kWhite);
  }));
  Canvas icon;
  HICON result = nullptr;
  // An all-black mask: the colour picture's alpha decides what shows.
  std::vector<BYTE> maskBits(static_cast<size_t>((size + 15) / 16 * 2) * size, 0);
  ScopedBitmap mask(CreateBitmap(size, size, 1, 1, maskBits.data()));
  // If any piece is missing, result stays nullptr and the ScopedBitmaps free whatever was made.
  if (picture && coverage && mask && OpenCanvas(icon, size, size)) {
    std::vector<std::uint32_t> colours(static_cast<size_t>(size) * size);
    std::vector<std::uint32_t> alphas(static_cast<size_t>(size) * size);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // Both source bitmaps were deselected by CloseCanvas inside DrawSmooth, as GetDIBits requires;
    // icon.dc only supplies a reference context.
    GetDIBits(icon.dc, picture.Get(), 0, size, colours.data(), &info, DIB_RGB_COLORS);
    GetDIBits(icon.dc, coverage.Get(), 0, size, alphas.data(), &info, DIB_RGB_COLORS);
    GdiFlush();
    for (size_t i = 0; i < colours.size(); ++i) {
      // The coverage is white on black, so its blue channel alone gives the alpha, 0 to 255.
      std::uint32_t a = alphas[i] & 0xFF;
      std::uint32_t c = colours[i];
      std::uint32_t channel[3] = {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
      // Dividing by the coverage recovers the plain colour: a channel of 64 at alpha 128 gives (64
      // * 255 + 64) / 128 = 127. Rounding in the two downsamples can push a result past 255, hence
      // the clamp; a pixel with no coverage is black.
      for (std::uint32_t& v : channel) v = a ? (v * 255 + a / 2) / a : 0;
      for (std::uint32_t& v : channel) v = v > 255 ? 255 : v;
      icon.pixels[i] = a << 24 | channel[2] << 16 | channel[1] << 8 | channel[0];
    }
    // The icon holds copies of both bitmaps.
    ScopedBitmap colour(CloseCanvas(icon, true));
    ICONINFO iconInfo = {};
    iconInfo.fIcon = TRUE;
    iconInfo.hbmMask = mask.Get();
    iconInfo.hbmColor = colour.Get();
    result = CreateIconIndirect(&iconInfo);
  }
  // Leaves no canvas open on any path; after the block ran, or when OpenCanvas never did, the
  // canvas is already empty and this does nothing.
  CloseCanvas(icon, false);
  return result;
}
