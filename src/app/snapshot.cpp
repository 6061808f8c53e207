// The desktop snapshot: the Picture command saves the primary display as "Zindle.bmp" beside the
// program.
#include <string>

#include "app/bitmap_file.h"
#include "app/main_window.h"
#include "settings/settings_file.h"

namespace zindle {
namespace {

constexpr std::string_view kSnapshotFileName = "Zindle.bmp";

std::string SavedMessage(const std::string& path) {
  return "A picture file named \"Zindle\" was just created, showing a snapshot of what you "
         "currently see on your desktop.\r\n\r\nHere is the exact location of the bitmap:\r\n" +
         path +
         "\r\n\r\nI saved it in the same place that you go to run my Zindle.exe program when you "
         "use it.";
}

std::string NotSavedMessage(const std::string& path, bool copied) {
  if (!copied) {
    return "The picture of your desktop could not be saved: the desktop could not be "
           "copied.\r\n\r\nNothing was written to:\r\n" +
           path + "\r\n\r\nPlease try again in a moment.";
  }
  return "The picture of your desktop could not be saved.\r\n\r\nIt should have been written "
         "here:\r\n" +
         path + "\r\n\r\nPlease check that this folder exists and that files may be written to it.";
}

}  // namespace

void Main::Picture() {
  RunTask(TakePicture());
}

Task<> Main::TakePicture() {
  // The window is hidden while the display is copied so that it does not cover what it shows.
  // The waits last their whole time: on a desktop that animates windows, the window has left
  // the screen only after a while.
  ui_.SetWindowVisible(false);
  co_await act_.HoldFor(1000);
  const bool copied = desktop_.CaptureArea(desktop_.PrimaryDisplay(), picSnapshot_);
  co_await act_.HoldFor(500);
  const std::string path = programFolder_ + std::string(kSnapshotFileName);
  // A failed copy is never saved as if it were the desktop.
  const bool written = copied && WriteBitmapFile(PathFromUtf8(path), picSnapshot_);
  co_await act_.HoldFor(500);
  reporter_.Tell(told::PictureSaved{path, written});
  ui_.SetWindowVisible(true);
  ui_.MessageBox("Picture", written ? SavedMessage(path) : NotSavedMessage(path, copied),
                 MessageIcon::Exclamation);
}

}  // namespace zindle
