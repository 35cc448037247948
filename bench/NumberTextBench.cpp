// ReadNumber and FormatNumber beside the C library's strtold and snprintf("%.15Lg") on the same
// texts and values: the everyday set (what users type and the program writes) and a hard mix
// (long digit strings, exponents near the extended limits, subnormals). Prints ns per call and
// the ratios at the end. The C library is used with the "C" locale, so both read '.'.
#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <map>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kEveryday = {
    "0",        "1",         "63",         "255",     "1023", "254",   "16450559", "4294967295",
    "16450560", "524532704", "3000000000", "2048",    "-1",   "-10",   "1.5",      "0.25",
    "12.75",    "0.5",       "2.5",        "100.125", "1e3",  "2.5E6", " 63 ",     "7"};

const std::vector<std::string> kHard = {"12345678901234567890123",
                                        "3.14159265358979323846264338327950288",
                                        "18446744073709551617",
                                        "-9223372036854775808.25",
                                        "9.87654321098765432109e4931",
                                        "1.18973149535723176502e4932",
                                        "-5.5555555555555555555555e4900",
                                        "3.3621031431120935063e-4932",
                                        "8.8888888888888888888888888e-4900",
                                        "1.23456789012345678901e-4940",
                                        "6.5e-4951",
                                        "123456789012345678901234567890e-4960",
                                        "2.718281828459045235360287471352662497757e100",
                                        "0.000000000000000000000123456789012345678901",
                                        "4.94065645841246544176568792868221372e-4945",
                                        "7.2370055773322621e4910"};

std::vector<vexmar::Number> ValuesOf(const std::vector<std::string>& texts) {
    std::vector<vexmar::Number> values;
    for (const std::string& text : texts) {
        values.push_back(vexmar::ReadNumber(text, '.'));
    }
    return values;
}

const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);

void Register(const std::string& set, const std::vector<std::string>& texts) {
    const auto values = ValuesOf(texts);
    benchmark::RegisterBenchmark((set + "/ReadNumber").c_str(), [texts](benchmark::State& state) {
        for (auto _ : state) {
            for (const std::string& text : texts) {
                benchmark::DoNotOptimize(vexmar::ReadNumber(text, '.'));
            }
        }
    });
    benchmark::RegisterBenchmark((set + "/strtold").c_str(), [texts](benchmark::State& state) {
        for (auto _ : state) {
            for (const std::string& text : texts) {
                benchmark::DoNotOptimize(strtold_l(text.c_str(), nullptr, cLocale));
            }
        }
    });
    benchmark::RegisterBenchmark(
        (set + "/FormatNumber").c_str(), [values](benchmark::State& state) {
            for (auto _ : state) {
                for (const vexmar::Number value : values) {
                    benchmark::DoNotOptimize(vexmar::FormatNumber(value, '.'));
                }
            }
        });
    benchmark::RegisterBenchmark((set + "/snprintf").c_str(), [values](benchmark::State& state) {
        char buffer[64];
        for (auto _ : state) {
            for (const vexmar::Number value : values) {
                benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", value));
                benchmark::ClobberMemory();
            }
        }
    });
}

// Keeps each run's time per call, to print the ratios once all have run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerCall;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const auto calls = static_cast<double>(
                name.rfind("everyday/", 0) == 0 ? kEveryday.size() : kHard.size());
            nsPerCall[name] = run.GetAdjustedRealTime() / calls;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    Register("everyday", kEveryday);
    Register("hard", kHard);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* set : {"everyday", "hard"}) {
        const std::string prefix = std::string(set) + "/";
        const double read = reporter.nsPerCall[prefix + "ReadNumber"];
        const double strtold = reporter.nsPerCall[prefix + "strtold"];
        const double format = reporter.nsPerCall[prefix + "FormatNumber"];
        const double snprintf = reporter.nsPerCall[prefix + "snprintf"];
        std::printf("%-9s ReadNumber %7.1f ns/call, strtold %7.1f ns/call, ratio %.2f\n", set, read,
                    strtold, read / strtold);
        std::printf("%-9s FormatNumber %5.1f ns/call, snprintf %6.1f ns/call, ratio %.2f\n", set,
                    format, snprintf, format / snprintf);
    }
    benchmark::Shutdown();
    return 0;
}
