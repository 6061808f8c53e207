#include "play/game_setup.h"

#include <string>

#include "play/word_library.h"

namespace zindle {

void GameSetup(Host& host, const OptionCodes& options, PlayState& play, bool& libraryReady) {
  host.view.SetEnabled(Command::Start, false);
  const int percent = options.Code(Option::LibraryPercent);
  host.view.SetText(Label::Info, "Library: " + std::to_string(percent) + "%");
  const LetterQuotas quotas = ComputeLetterQuotas(percent);
  play.board.BuildCentres();
  play.board.BuildNeighbours();
  play.glyphs.Fill();
  std::string packed = JoinPackedWordList();

  // The new library is built beside the old one and replaces it whole, so nothing can ever see
  // a library that is half replaced.
  WordLibrary library;
  const DecodeProgress progress{
      .pump = [&host] { host.Pump(); },
      .opened =
          [&host](int section) {
            host.view.SetText(Label::Info,
                              section <= 26 ? std::string(1, static_cast<char>('A' + section - 1))
                                            : std::string());
          },
  };
  const std::int32_t total = DecodeWordLibrary(packed, quotas, library, progress);
  BuildIndex(library);  // the word search's prefix and word tests
  play.library = std::move(library);

  const std::string words =
      host.system.FormatNumber(static_cast<double>(total), 0, true) + " words";
  host.view.SetText(Label::Info, words);
  host.log.Write("Library loaded at " + std::to_string(percent) + "%: " + words);
  packed = std::string();  // the joined text is needed no longer
  libraryReady = true;
  host.Pump();
  host.view.SetEnabled(Command::Start, true);
}

}  // namespace zindle
