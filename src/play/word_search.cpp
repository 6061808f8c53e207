#include "play/word_search.h"

#include <algorithm>
#include <coroutine>
#include <memory>
#include <string_view>
#include <vector>

#include "common/numeric.h"
#include "common/tick_failure.h"

namespace zindle {
namespace {

constexpr int kPathStackSize = 2000;
constexpr std::size_t kMaxCells = 10;
// Texts of 11 or more characters are never tried, so a stored text has at most 10.
constexpr std::size_t kLongestTry = 10;
constexpr std::int32_t kWaveMs = 500;
constexpr std::string_view kStar = "*";
// What a text holding the Start with letter after its first character becomes: it begins no word.
constexpr std::string_view kDeadEnd = "QQQ";

using Node = WordIndex::Node;

// The search's own time, told to the desktop's account of where the program's time goes: a slice
// from where the search begins, or comes back from a pass of the loop, to where it ends or hands
// control to the loop.
class SearchTime {
 public:
  explicit SearchTime(Host& host) : host_(host) { Begin(); }
  ~SearchTime() { End(); }
  SearchTime(const SearchTime&) = delete;
  SearchTime& operator=(const SearchTime&) = delete;

  // Executor::PumpIfDue, with the slice ended while the loop has control.
  class Pass {
   public:
    Pass(SearchTime& time, Executor::LoopPass pass) : time_(time), pass_(pass) {}
    bool await_ready() const noexcept { return pass_.await_ready(); }
    void await_suspend(std::coroutine_handle<> waiting) noexcept {
      time_.End();
      pass_.await_suspend(waiting);
    }
    void await_resume() noexcept { time_.Begin(); }

   private:
    SearchTime& time_;
    Executor::LoopPass pass_;
  };
  Pass PumpIfDue() { return {*this, host_.act.PumpIfDue()}; }

 private:
  void Begin() {
    if (!on_) host_.desktop.SearchBegins();
    on_ = true;
  }
  void End() {
    if (on_) host_.desktop.SearchEnds();
    on_ = false;
  }
  Host& host_;
  bool on_ = false;
};

struct PathEntry {
  std::int16_t length = 0;
  std::array<std::int16_t, kMaxCells> cells{};
  std::uint8_t textLength = 0;
  std::array<char, kLongestTry> text{};
  Node node = WordIndex::kNone;  // the text in the index of its first letter's entry

  std::string_view Text() const { return {text.data(), textLength}; }
  bool Holds(int cell) const {
    for (int k = 0; k < length; ++k)
      if (cells[static_cast<std::size_t>(k)] == cell) return true;
    return false;
  }
  void SetText(std::string_view s) {
    if (s.size() > kLongestTry) throw TickFailure{};
    std::copy(s.begin(), s.end(), text.begin());
    textLength = static_cast<std::uint8_t>(s.size());
  }
};

using StackStorage = std::unique_ptr<PathEntry[]>;

// The storage of stacks whose pass has ended, kept for the next: passes run every tick (the search
// for the target word, each wave), and none asks the heap for its 80 KB again. A pass that runs
// while another is under way takes a storage of its own.
std::vector<StackStorage>& KeptStorage() {
  static thread_local std::vector<StackStorage> kept = [] {
    std::vector<StackStorage> v;
    v.reserve(8);
    return v;
  }();
  return kept;
}

// The work list of one pass: entries 1 to 2000, depth first.
class PathStack {
 public:
  PathStack() {
    std::vector<StackStorage>& kept = KeptStorage();
    if (kept.empty()) {
      entries_ = std::make_unique<PathEntry[]>(kPathStackSize + 1);
    } else {
      entries_ = std::move(kept.back());
      kept.pop_back();
    }
  }
  ~PathStack() {
    std::vector<StackStorage>& kept = KeptStorage();
    // Beyond the reserved places (passes nested that deep) the storage is let go.
    if (kept.size() < kept.capacity()) kept.push_back(std::move(entries_));
  }
  PathStack(const PathStack&) = delete;
  PathStack& operator=(const PathStack&) = delete;

  int Count() const { return count_; }
  const PathEntry& operator[](int i) const { return entries_[static_cast<std::size_t>(i)]; }

  void PushRoot(int cell, std::string_view text, Node node) {
    PathEntry& e = Push();
    e.length = 1;
    e.cells[0] = static_cast<std::int16_t>(cell);
    e.SetText(text);
    e.node = node;
  }
  void PushChild(const PathEntry& parent, int cell, std::string_view text, Node node) {
    PathEntry& e = Push();
    e.length = static_cast<std::int16_t>(parent.length + 1);
    std::copy_n(parent.cells.begin(), parent.length, e.cells.begin());
    At(e.cells, parent.length) = static_cast<std::int16_t>(cell);
    e.SetText(text);
    e.node = node;
  }
  // Ends the expansion of entry `expanded`: the last child pushed takes its slot.
  void FinishExpansion(int expanded) {
    if (count_ > expanded)
      entries_[static_cast<std::size_t>(expanded)] = entries_[static_cast<std::size_t>(count_)];
    --count_;
  }

 private:
  PathEntry& Push() {
    if (count_ >= kPathStackSize) throw TickFailure{};
    return entries_[static_cast<std::size_t>(++count_)];
  }

  std::unique_ptr<PathEntry[]> entries_;
  int count_ = 0;
};

// The growing rule: every neighbour of every cell of the path, the first cell's first and in slot
// order, unless it is on the path already. A cell touching several path cells comes up once for
// each of them.
template <typename Visit>
void ForEachCandidate(const BoardTables& board, const PathEntry& e, Visit&& visit) {
  for (int k = 0; k < e.length; ++k) {
    const auto& slots =
        board.neighbours[static_cast<std::size_t>(e.cells[static_cast<std::size_t>(k)])];
    for (int j = 1; j <= slots[0]; ++j) {
      const int c = slots[static_cast<std::size_t>(j)];
      if (!e.Holds(c)) visit(c);
    }
  }
}

void RecordFind(Thinking& thinking, const PathEntry& e, int cell, std::string_view s) {
  std::array<std::int16_t, kMaxCells> cells = e.cells;
  At(cells, e.length) = static_cast<std::int16_t>(cell);
  thinking.Found(s, cells, e.length + 1);
}

// The entry that holds the words beginning with the first character of `text`.
int EntryOf(std::string_view text) {
  return static_cast<unsigned char>(text.front()) - 64;
}

struct Lookup {
  WordProbe probe;
  Node node = WordIndex::kNone;
};

// Prefix and word tests through the index: a child's text is its parent's text and one or two
// more letters, so one step per letter from the parent's node answers it.
struct IndexLookup {
  const WordIndex& index;

  Node Start(std::string_view text) const { return index.Walk(index.Root(EntryOf(text)), text); }
  // s in entry `entry`; `extends` tells that s is the text of e followed by more letters.
  Lookup Look(int entry, const std::string&, const PathEntry& e, std::string_view s,
              bool extends) const {
    const Node n =
        extends ? index.Walk(e.node, s.substr(e.textLength)) : index.Walk(index.Root(entry), s);
    return {{n != WordIndex::kNone, index.IsWord(n)}, n};
  }
};

// The same tests by searching the entry text from its beginning for every try.
struct EntryTextLookup {
  Node Start(std::string_view) const { return WordIndex::kNone; }
  Lookup Look(int, const std::string& text, const PathEntry&, std::string_view s, bool) const {
    return {ProbeEntryText(text, s), WordIndex::kNone};
  }
};

bool Acceptable(const std::string& letters, bool fiveLetterMode) {
  return !letters.empty() && (letters != kStar || fiveLetterMode);
}

template <typename Lookups>
class Wave {
 public:
  Wave(Host& host, const TickOptions& tick, const BoardTables& board, const BoardLetters& letters,
       const WordLibrary& library, Thinking& thinking, const Lookups& lookups,
       const WaveControl& control)
      : host_(host),
        tick_(tick),
        board_(board),
        letters_(letters),
        library_(library),
        thinking_(thinking),
        lookups_(lookups),
        trace_(control.trace),
        answers_(control.answers),
        awaited_(control.awaited),
        minLength_(static_cast<std::size_t>(std::max<int>(tick.minWordLength, 0))),
        chosen_(tick.startWithCode > 0 ? static_cast<char>(64 + tick.startWithCode) : '\0') {}

  Task<Result<>> Run(int startCell) {
    SearchTime time(host_);
    const std::int32_t t0 = host_.Now();
    thinking_.Begin(t0, tick_.thinkTimeMs);
    ShowStatus();

    const int cell = startCell > 0 ? startCell : co_await DrawStartingCell(time);
    if (cell <= 0 || !Acceptable(At(letters_, cell), tick_.fiveLetterMode)) co_return Done{};
    const std::string& start = letters_[static_cast<std::size_t>(cell)];
    if (start == kStar) {
      for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string_view text(&letter, 1);
        stack_.PushRoot(cell, text, lookups_.Start(text));
      }
    } else {
      stack_.PushRoot(cell, start, lookups_.Start(start));
    }

    // Wrapping sums and differences: the wave ends on time even when the tick count crosses 2^31
    // or 2^32.
    const std::int32_t waveEnd = WrapAdd(t0, kWaveMs);
    for (;;) {
      if (TimeLeft(waveEnd, host_.Now(), kWaveMs) <= 0 || stack_.Count() <= 0 ||
          thinking_.bestWord.size() >= minLength_)
        break;
      co_await time.PumpIfDue();
      if (host_.Paused()) co_return kPaused;
      Expand();
    }
    co_return Done{};
  }

 private:
  enum class TryKind { Plain, Wildcard };

  void ShowStatus() {
    host_.Tell(told::Thinking{thinking_.bestWord,
                              ThinkTimeLeft(thinking_, host_.Now(), tick_.thinkTimeMs)});
  }

  // Draws cells until one can start a word. Ends with 0 when none can: every recognised cell is a
  // star outside FiveLetterMode, and the draw would go on for ever.
  Task<int> DrawStartingCell(SearchTime& time) {
    bool any = false;
    for (int c = 1; c <= kCellCount && !any; ++c)
      any = Acceptable(letters_[static_cast<std::size_t>(c)], tick_.fiveLetterMode);
    if (!any) co_return 0;
    for (;;) {
      co_await time.PumpIfDue();
      const int cell = IntFloor(static_cast<double>(host_.random.Next()) * kCellCount) + 1;
      if (Acceptable(letters_[static_cast<std::size_t>(cell)], tick_.fiveLetterMode))
        co_return cell;
    }
  }

  void Expand() {
    const int n = stack_.Count();
    const PathEntry& e = stack_[n];
    if (trace_) ++trace_->expansions;
    const int entry = EntryOf(e.Text());
    const std::string& entryText = At(library_.entries, entry);
    char s[kLongestTry + 1];
    const std::size_t base = e.textLength;
    std::copy_n(e.text.begin(), base, s);
    ForEachCandidate(board_, e, [&](int c) {
      const std::string& l = letters_[static_cast<std::size_t>(c)];
      if (l.empty()) return;
      if (l == kStar) {
        if (!tick_.fiveLetterMode) return;
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
          s[base] = letter;
          Try(entry, entryText, e, c, {s, base + 1}, true, TryKind::Wildcard);
        }
        return;
      }
      // The chosen letter anywhere after the first character: the text leads nowhere.
      if (chosen_ && (e.Text().find(chosen_, 1) != std::string_view::npos ||
                      l.find(chosen_) != std::string::npos)) {
        Try(entry, entryText, e, c, kDeadEnd, false, TryKind::Plain);
        return;
      }
      if (base + l.size() > kLongestTry) return;  // 11 characters or more: never tried
      std::copy(l.begin(), l.end(), s + base);
      Try(entry, entryText, e, c, {s, base + l.size()}, true, TryKind::Plain);
    });
    stack_.FinishExpansion(n);
  }

  void Try(int entry, const std::string& entryText, const PathEntry& e, int c, std::string_view s,
           bool extends, TryKind kind) {
    if (s.size() > kLongestTry) return;
    const Lookup found = lookups_.Look(entry, entryText, e, s, extends);
    if (!found.probe.prefix) return;
    if (found.probe.word && !Refused(s)) {
      const std::size_t best = thinking_.bestWord.size();
      const bool record = s.size() > best || (kind == TryKind::Plain && chosen_ &&
                                              s.size() == best && s.front() == chosen_);
      if (record) RecordFind(thinking_, e, c, s);
      if (trace_ && trace_->keepWords) {
        WaveTrace::Word& w = trace_->words.emplace_back();
        w.text = s;
        w.cells.assign(e.cells.begin(), e.cells.begin() + e.length);
        w.cells.push_back(c);
        w.recorded = record;
      }
    }
    if (s.size() < minLength_) {
      // A text that does not go on from its parent's is looked up afresh in its own entry.
      stack_.PushChild(e, c, s, extends ? found.node : lookups_.Start(s));
    }
  }

  bool Refused(std::string_view s) const {
    return s == awaited_ || (answers_ && answers_->LeavesOut(s));
  }

  Host& host_;
  const TickOptions& tick_;
  const BoardTables& board_;
  const BoardLetters& letters_;
  const WordLibrary& library_;
  Thinking& thinking_;
  const Lookups& lookups_;
  WaveTrace* trace_;
  const GameAnswers* answers_;
  const std::string_view awaited_;
  const std::size_t minLength_;
  const char chosen_;  // the Start with letter, '\0' when off
  PathStack stack_;
};

}  // namespace

Task<Result<>> FindTargetWord(Host& host, const TickOptions&, const BoardTables& board,
                              const BoardLetters& letters, Thinking& thinking) {
  SearchTime time(host);
  const std::string_view target = kTargetWord;
  const std::string_view first = target.substr(0, 1);
  PathStack stack;
  for (int cell = 1; cell <= kCellCount; ++cell) {
    const std::string& l = letters[static_cast<std::size_t>(cell)];
    if (l == first || l == kStar) stack.PushRoot(cell, first, WordIndex::kNone);
  }
  while (thinking.bestWord != target && stack.Count() > 0) {
    co_await time.PumpIfDue();
    if (host.Paused()) co_return kPaused;
    const int n = stack.Count();
    const PathEntry& e = stack[n];
    // Stars stand for any character, and the board never shows a digit: only stars carry it.
    const char ch = At(target, e.textLength);
    ForEachCandidate(board, e, [&](int c) {
      const std::string& l = letters[static_cast<std::size_t>(c)];
      if (l != kStar && l != std::string_view(&ch, 1)) return;
      std::string s(e.Text());
      s += ch;
      if (s.size() > kLongestTry) return;
      if (s == target) {
        host.Tell(told::TargetFound{});
        RecordFind(thinking, e, c, s);
      }
      if (s.size() < target.size()) stack.PushChild(e, c, s, WordIndex::kNone);
    });
    stack.FinishExpansion(n);
  }
  co_return Done{};
}

Task<Result<>> ThinkingWave(Host& host, const TickOptions& tick, const BoardTables& board,
                            const BoardLetters& letters, const WordLibrary& library,
                            Thinking& thinking, const WaveControl& control) {
  if (control.lookup == WordLookup::Index && library.index.BuiltFor(library.entries)) {
    const IndexLookup lookups{library.index};
    co_return co_await Wave(host, tick, board, letters, library, thinking, lookups, control)
        .Run(control.startCell);
  }
  const EntryTextLookup lookups;
  co_return co_await Wave(host, tick, board, letters, library, thinking, lookups, control)
      .Run(control.startCell);
}

Task<Result<>> ThinkingWave(Host& host, const TickOptions& tick, const BoardTables& board,
                            const BoardLetters& letters, const WordLibrary& library,
                            Thinking& thinking) {
  co_return co_await ThinkingWave(host, tick, board, letters, library, thinking, WaveControl{});
}

}  // namespace zindle
