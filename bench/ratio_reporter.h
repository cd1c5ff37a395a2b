#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The console report, remembering the time of every run by name for the comparisons printed after it.
class TimeRecordingReporter : public benchmark::ConsoleReporter {
  public:
    using Pair = std::pair<std::string, std::string>;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of the named run, or of the first run of that benchmark whatever its arguments
    // ("name/min_time:2.000"); 0 when it did not run.
    double time(const std::string& name) const {
        auto it = times_.lower_bound(name);
        if (it != times_.end() && it->first == name) return it->second;
        it = times_.lower_bound(name + "/");
        return it != times_.end() && it->first.rfind(name + "/", 0) == 0 ? it->second : 0;
    }

    // One line per pair whose two runs both ran: "<ours> takes N.NNx the time of <theirs>".
    void PrintTimeRatios(const std::vector<Pair>& pairs) const {
        for (const auto& [ours, theirs] : pairs) {
            const double a = time(ours), b = time(theirs);
            if (a > 0 && b > 0)
                std::printf("%-28s takes %5.2fx the time of %s\n", ours.c_str(), a / b, theirs.c_str());
        }
    }

  protected:
    const std::map<std::string, double>& times() const { return times_; }

  private:
    std::map<std::string, double> times_;
};

// The console report, then one table of time ratios: for every row {subject, peer, peer, ...} and every
// benchmark named "<subject>/<rest>", the time of "<peer>/<rest>" divided by the subject's (above 1: the
// subject is faster).
class RatioReporter : public TimeRecordingReporter {
  public:
    using Row = std::vector<std::string>;

    explicit RatioReporter(std::vector<Row> rows) : rows_(std::move(rows)) {}

    void PrintRatios() const {
        std::printf("\n%-44s %12s  %s\n", "case", "time", "peer time / this time");
        for (const Row& row : rows_) {
            const std::string prefix = row.front() + "/";
            for (const auto& [name, time] : times()) {
                if (name.rfind(prefix, 0) != 0) {
                    continue;
                }
                const std::string rest = name.substr(prefix.size());
                std::printf("%-44s %12.1f ", name.c_str(), time);
                for (std::size_t i = 1; i < row.size(); ++i) {
                    const auto peer = times().find(row[i] + "/" + rest);
                    if (peer != times().end()) {
                        std::printf(" %s %.2fx", row[i].c_str(), peer->second / time);
                    }
                }
                std::printf("\n");
            }
        }
    }

  private:
    std::vector<Row> rows_;
};

}  // namespace bench
