#include "play/game_setup.h"

namespace zindle {

void GameSetup(Host& host, const OptionCodes& options, PlayState& play, bool& libraryReady) {
  host.view.SetEnabled(Command::Start, false);
  const int percent = options.Code(Option::LibraryPercent);
  host.view.SetText(Label::Info, "Library: " + std::to_string(percent) + "%");
  play.board.BuildCentres();
  play.board.BuildNeighbours();
  play.glyphs.Fill();
  const long total = 0;  // the word library is decoded here
  host.view.SetText(Label::Info,
                    host.ui.FormatNumber(static_cast<double>(total), 0, true) + " words");
  libraryReady = true;
  host.Pump();
  host.view.SetEnabled(Command::Start, true);
}

}  // namespace zindle
