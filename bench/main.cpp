// The benchmark program's entry: the library's own, with every benchmark
// started on fresh state (bench/fresh_state.h).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/fresh_state.h"

namespace {

// Passes every report on to the reporter the flags chose and, once a
// benchmark's runs are reported, tears down what it made.
class FreshStateReporter : public benchmark::BenchmarkReporter {
 public:
  explicit FreshStateReporter(benchmark::BenchmarkReporter* shown) : m_shown(shown) {}
  bool ReportContext(const Context& context) override { return m_shown->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    m_shown->ReportRuns(runs);
    ResetAfterBenchmark();
  }
  void Finalize() override { m_shown->Finalize(); }

 private:
  benchmark::BenchmarkReporter* m_shown;  // the library's, kept by it
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FreshStateReporter reporter(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
