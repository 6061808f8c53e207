// The Picture command on the simulated platform: the bitmap of the display beside the program,
// the window hidden while it is copied, and a file that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "sim/sim_platform.h"
#include "tests/support/log_lines.h"

namespace zindle::sim {
namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The picture in a 24-bit bottom-up bitmap file.
Frame DecodeBitmap(const std::vector<std::uint8_t>& b) {
  const auto width = static_cast<int>(U32(b, 18));
  const auto height = static_cast<int>(U32(b, 22));
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  Frame f(width, height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = b.data() + U32(b, 10) + (height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) f.Set(x, y, Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
  }
  return f;
}

bool SamePixels(const Frame& a, const Frame& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  return std::equal(a.Data(), a.Data() + a.Width() * a.Height(), b.Data());
}

// Something to see on the desktop: a plain window and one whose content has a different colour
// at every pixel, so a row or channel out of place shows.
void Decorate(SimDesktop& desktop, Frame& content) {
  SimWindow plain;
  plain.title = "Notes";
  plain.rect = {-40, 700, 300, 1200};  // partly off the display
  plain.fill = Rgb(250, 240, 10);
  desktop.AddWindow(plain);
  content.Resize(256, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 256; ++x) content.Set(x, y, Rgb(x, y, (x * 7 + y * 3) & 255));
  SimWindow picture;
  picture.title = "Photo";
  picture.rect = {1700, 10, 1956, 210};  // under Zindle's window in the top-right corner
  picture.content = [&content] { return &content; };
  desktop.AddWindow(picture);
}

TEST(SnapshotTest, SavesTheDisplayBesideTheProgramAndSaysWhere) {
  SimPlatform sim;
  Frame content;
  Decorate(sim.desktop, content);
  sim.Boot();
  const Rect window = sim.ui.WindowRect();
  const Colour back = sim.ui.BackColour();
  const auto menus = sim.ui.MenuBar();
  const std::size_t logBefore = sim.ui.Log().size();
  const std::int64_t startMs = sim.NowMs();

  ASSERT_TRUE(sim.Choose(Command::Picture));
  const std::string path = sim.Folder() + "Zindle.bmp";
  const std::vector<std::uint8_t> file = ReadFile(path);
  ASSERT_EQ(file.size(), 54u + 1920u * 3u * 1080u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(U32(file, 18), 1920u);
  EXPECT_EQ(U32(file, 22), 1080u);
  EXPECT_EQ(file[28], 24);

  // The display as it is without Zindle's window, which was hidden while it was copied.
  sim.desktop.Window(sim.ui.WindowHandleOnDesktop()).visible = false;
  const Frame screen = sim.desktop.Compose();
  sim.desktop.Window(sim.ui.WindowHandleOnDesktop()).visible = true;
  EXPECT_TRUE(SamePixels(DecodeBitmap(file), screen));

  // Hidden, then shown again before the message box; nothing else about the window changed.
  std::vector<std::string> steps;
  for (std::size_t i = logBefore; i < sim.ui.Log().size(); ++i) {
    const auto& r = sim.ui.Log()[i];
    steps.push_back(r.what + ": " + (r.kind == SimUi::Kind::MessageBox ? "box" : r.text));
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"Main: hidden", "lblInfo: Picture saved",
                                             "Main: shown", "Picture: box"}));
  EXPECT_TRUE(sim.desktop.Window(sim.ui.WindowHandleOnDesktop()).visible);
  EXPECT_EQ(sim.ui.WindowRect(), window);
  EXPECT_TRUE(sim.ui.Topmost());
  EXPECT_EQ(sim.ui.BackColour(), back);
  EXPECT_EQ(sim.ui.MenuBar(), menus);
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Picture saved");
  ASSERT_EQ(sim.ui.MessageBoxes().size(), 1u);
  const SimUi::Box& box = sim.ui.MessageBoxes()[0];
  EXPECT_EQ(box.title, "Picture");
  EXPECT_EQ(box.icon, MessageIcon::Exclamation);
  EXPECT_EQ(box.text,
            "A picture file named \"Zindle\" was just created, showing a snapshot of what you "
            "currently see on your desktop.\r\n\r\nHere is the exact location of the bitmap:\r\n" +
                path +
                "\r\n\r\nI saved it in the same place that you go to run my Zindle.exe program "
                "when you use it.");
  // The waits last their whole time although play is not started: the window has long left the
  // screen when the display is copied.
  EXPECT_EQ(sim.NowMs() - startMs, 2000);

  // A second picture replaces the first.
  sim.desktop.SetDesktopColour(Rgb(1, 2, 3));
  ASSERT_TRUE(sim.Choose(Command::Picture));
  const Frame second = DecodeBitmap(ReadFile(path));
  EXPECT_EQ(second.Pixel(1000, 1000), Rgb(1, 2, 3));
  EXPECT_EQ(sim.ui.MessageBoxes().size(), 2u);
  for (const auto& e : std::filesystem::directory_iterator(sim.Folder()))
    EXPECT_NE(e.path().extension(), ".tmp") << "a temporary file was left behind";
}

TEST(SnapshotTest, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges) {
  enum class Blocker { DirectoryInTheWay, MissingFolder };
  for (Blocker blocker : {Blocker::DirectoryInTheWay, Blocker::MissingFolder}) {
    std::random_device rd;
    const auto dir =
        std::filesystem::temp_directory_path() / ("zindle-snap-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    std::string folder = dir.string() + "/";
    if (blocker == Blocker::DirectoryInTheWay)
      std::filesystem::create_directory(dir / "Zindle.bmp");
    else
      folder += "gone/";
    SCOPED_TRACE(folder);
    {
      SimPlatform sim({.programFolder = folder});
      sim.Boot();
      const Rect window = sim.ui.WindowRect();
      const auto menus = sim.ui.MenuBar();
      const OptionCodes options = sim.main.Options();
      ASSERT_TRUE(sim.Choose(Command::Picture));
      EXPECT_TRUE(sim.desktop.Window(sim.ui.WindowHandleOnDesktop()).visible);
      EXPECT_EQ(sim.ui.WindowRect(), window);
      EXPECT_EQ(sim.ui.BackColour(), Rgb(245, 205, 35));
      EXPECT_EQ(sim.ui.MenuBar(), menus);
      EXPECT_EQ(sim.main.Options().Bytes(), options.Bytes());
      EXPECT_EQ(sim.ui.LabelText(Label::Info), "Picture not saved");
      // A missing folder was said at start-up already; the Picture's box comes after.
      ASSERT_EQ(sim.ui.MessageBoxes().size(), blocker == Blocker::MissingFolder ? 2u : 1u);
      const SimUi::Box& box = sim.ui.MessageBoxes().back();
      EXPECT_EQ(box.title, "Picture");
      EXPECT_EQ(box.icon, MessageIcon::Exclamation);
      EXPECT_NE(box.text.find("could not be saved"), std::string::npos);
      EXPECT_NE(box.text.find("\r\n" + folder + "Zindle.bmp\r\n"), std::string::npos);
    }
    // Nothing was left behind: no temporary file, the directory untouched.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
      EXPECT_TRUE(e.path().filename() == "Brimlock.sav" || e.path().filename() == "Zindle.bmp" ||
                  e.path().filename() == "Zindle.log")
          << e.path();
    }
    if (blocker == Blocker::DirectoryInTheWay) {
      EXPECT_TRUE(std::filesystem::is_empty(dir / "Zindle.bmp"));
    }
    std::filesystem::remove_all(dir);
  }
}

// A copy of the display that fails is never saved as if it were the desktop.
TEST(SnapshotTest, AFailedCopyIsNotSaved) {
  SimPlatform sim;
  sim.Boot();
  sim.desktop.FailCaptures(1);
  ASSERT_TRUE(sim.Choose(Command::Picture));
  EXPECT_FALSE(std::filesystem::exists(sim.Folder() + "Zindle.bmp"));
  EXPECT_EQ(sim.ui.LabelText(Label::Info), "Picture not saved");
  ASSERT_EQ(sim.ui.MessageBoxes().size(), 1u);
  EXPECT_NE(sim.ui.MessageBoxes()[0].text.find("could not be copied"), std::string::npos);
  EXPECT_TRUE(sim.desktop.Window(sim.ui.WindowHandleOnDesktop()).visible);
}

// The Picture command hides the window for a whole second before it copies the display and shows
// it again a second later, whatever the run state; a copy that fails is not saved.
TEST(PictureTest, WaitsTheirWholeTimeAndAFailedCopyIsNotSaved) {
  for (bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "the copy fails" : "the copy is made");
    SimPlatform sim;
    sim.Boot();
    if (fails) sim.desktop.FailCaptures(1);
    const std::int64_t t0 = sim.NowMs();
    std::int64_t copiesBefore = -1, copiesAfter = -1;
    bool hidden = false;
    sim.ui.At(t0 + 999, [&] { copiesBefore = sim.desktop.CaptureCount(); });
    sim.ui.At(t0 + 1001, [&] {
      copiesAfter = sim.desktop.CaptureCount();
      hidden = !sim.desktop.Window(sim.ui.WindowHandleOnDesktop()).visible;
    });
    ASSERT_TRUE(sim.Choose(Command::Picture));
    EXPECT_EQ(copiesBefore, 0);
    EXPECT_EQ(copiesAfter, 1);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(sim.NowMs() - t0, 2000);
    const std::string path = sim.Folder() + "Zindle.bmp";
    EXPECT_EQ(std::filesystem::exists(path), !fails);
    EXPECT_EQ(sim.ui.LabelText(Label::Info), fails ? "Picture not saved" : "Picture saved");
    EXPECT_TRUE(Has(LogLines(sim.Folder()),
                    (fails ? "Picture not saved as " : "Picture saved as ") + path));
  }
}

}  // namespace
}  // namespace zindle::sim
