// The program's pictures, drawn with GDI at run time: the title strip
// buttons, the prompt's kind pictures and its OK / Cancel buttons, and the
// program icon. Sizes are in device pixels; the caller deletes the results.
#pragma once
#include <windows.h>

#include "app/prompt_layout.h"
#include "app/ui.h"

enum class TitleButtonGlyph { Minimise, Close };

// Minimise: a white bar on the title blue, darker blue under the mouse.
// Close: a white x on the title blue, on red under the mouse and pressed.
PictureButtonImages CreateTitleButtonImages(TitleButtonGlyph glyph, int size);

// A flat blue button with its caption in white, darker under the mouse and
// darker still when pressed.
PictureButtonImages CreateCaptionButtonImages(const wchar_t* caption, int width, int height, HFONT font);

void DeletePictureButtonImages(PictureButtonImages& images);

// The owner of a picture button's three images: deletes them when it goes
// or takes others. Moves, never copies.
class OwnedButtonImages {
 public:
  OwnedButtonImages() = default;
  explicit OwnedButtonImages(const PictureButtonImages& images) : images_(images) {}
  ~OwnedButtonImages() { DeletePictureButtonImages(images_); }
  OwnedButtonImages(const OwnedButtonImages&) = delete;
  OwnedButtonImages& operator=(const OwnedButtonImages&) = delete;
  OwnedButtonImages(OwnedButtonImages&& other) noexcept : images_(other.images_) {
    other.images_ = PictureButtonImages();
  }
  OwnedButtonImages& operator=(OwnedButtonImages&& other) noexcept {
    if (this != &other) {
      DeletePictureButtonImages(images_);
      images_ = other.images_;
      other.images_ = PictureButtonImages();
    }
    return *this;
  }
  const PictureButtonImages& Get() const { return images_; }

 private:
  PictureButtonImages images_;
};

// The round picture of a prompt kind on `background`: question mark and
// exclamation mark on blue, x on red for a failure, check mark on a deeper
// blue for a success; nullptr for a plain prompt.
HBITMAP CreatePromptPicture(PromptKind kind, int size, COLORREF background);

// The program icon: a white K on a rounded blue square.
HICON CreateProgramIcon(int size);
