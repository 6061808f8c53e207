// A console reporter that also keeps each benchmark's time per iteration, so a program can print
// the ratio of a measured implementation to its plain baseline from the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace zindle::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With repetitions the median stands for the benchmark; otherwise the single run.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      counters_[run.run_name.function_name] = run.counters;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // CPU time per iteration in the benchmark's own unit (steadier than wall time on a shared
  // machine); 0 when it did not run.
  double Time(const std::string& name) const {
    auto it = times_.find(name);
    return it == times_.end() ? 0.0 : it->second;
  }
  double Counter(const std::string& name, const std::string& counter) const {
    auto it = counters_.find(name);
    if (it == counters_.end()) return 0.0;
    auto c = it->second.find(counter);
    return c == it->second.end() ? 0.0 : static_cast<double>(c->second);
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, benchmark::UserCounters> counters_;
};

}  // namespace zindle::bench
