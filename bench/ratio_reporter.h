#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, then one table of time ratios: for every row {subject, peer, peer, ...} and every
// benchmark named "<subject>/<rest>", the time of "<peer>/<rest>" divided by the subject's (above 1: the
// subject is faster).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    using Row = std::vector<std::string>;

    explicit RatioReporter(std::vector<Row> rows) : rows_(std::move(rows)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\n%-44s %12s  %s\n", "case", "time", "peer time / this time");
        for (const Row& row : rows_) {
            const std::string prefix = row.front() + "/";
            for (const auto& [name, time] : times_) {
                if (name.rfind(prefix, 0) != 0) {
                    continue;
                }
                const std::string rest = name.substr(prefix.size());
                std::printf("%-44s %12.1f ", name.c_str(), time);
                for (std::size_t i = 1; i < row.size(); ++i) {
                    const auto peer = times_.find(row[i] + "/" + rest);
                    if (peer != times_.end()) {
                        std::printf(" %s %.2fx", row[i].c_str(), peer->second / time);
                    }
                }
                std::printf("\n");
            }
        }
    }

  private:
    std::vector<Row> rows_;
    std::map<std::string, double> times_;
};

}  // namespace bench
