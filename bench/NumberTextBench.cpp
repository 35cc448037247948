// ReadNumber and FormatNumber beside anchors on the same texts and values, ns per call and, at the
// end, the ratios side by side. Readers: strtold, strtold_l with a "C" locale object, and MPFR's
// mpfr_strtofr at 64 bits (then mpfr_get_ld). Writers: snprintf with "%.15Lg", strfroml with
// "%.15g", and mpfr_get_str to 15 digits at 64 bits. A reader counts as correct on a class only
// where it gives ReadNumber's bits for every text; the ratio is to the fastest correct one.
//
// Classes (NumberTextClasses.h): the everyday set (what users type and the program writes), a
// hard mix (long digit strings, exponents near the extended limits, subnormals), exact halfway
// points between two extended values and texts just past them at about 20 to 10,000 significant
// digits, whole halfway points above 2^64 and texts one unit beside them at 20 to 1,000 digits,
// ordinary values of 19 and 20 digits, and random digits up to a megabyte. Run with
// --benchmark_repetitions=5 for medians.
#include "NumberText.h"
#include "NumberTextClasses.h"

#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <map>
#include <string>
#include <vector>

namespace {

using vexmar::Number;

const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);

// 64-bit MPFR numbers for the whole run; MPFR's exponent range is far wider than the extended
// type's, so its results are rounded once, except below the smallest normal value.
class Mpfr {
public:
    Mpfr() { mpfr_init2(value_, 64); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value_; }

private:
    mpfr_t value_;
};

Number MpfrRead(const std::string& text, Mpfr& scratch) {
    mpfr_strtofr(scratch.get(), text.c_str(), nullptr, 10, MPFR_RNDN);
    return mpfr_get_ld(scratch.get(), MPFR_RNDN);
}

using Reader = Number (*)(const std::string&);

Number ReadWithStrtold(const std::string& text) {
    return std::strtold(text.c_str(), nullptr);
}
Number ReadWithStrtoldL(const std::string& text) {
    return strtold_l(text.c_str(), nullptr, cLocale);
}
Number ReadWithMpfr(const std::string& text) {
    static Mpfr scratch;
    return MpfrRead(text, scratch);
}
Number ReadWithVexmar(const std::string& text) {
    return vexmar::ReadNumber(text, '.');
}

const std::vector<std::pair<std::string, Reader>> kReaders = {{"ReadNumber", ReadWithVexmar},
                                                              {"strtold", ReadWithStrtold},
                                                              {"strtold_l", ReadWithStrtoldL},
                                                              {"mpfr_strtofr", ReadWithMpfr}};

bool SameBits(Number a, Number b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Per class: how many calls one iteration makes, and which anchors were wrong somewhere.
std::map<std::string, std::size_t> callsPerIteration;
std::map<std::string, bool> wrong;

void RegisterReading(const TextClass& set) {
    for (const auto& [name, read] : kReaders) {
        const std::string id = "read/" + set.name + "/" + name;
        callsPerIteration[id] = set.texts.size();
        for (const std::string& text : set.texts) {
            if (!SameBits(read(text), vexmar::ReadNumber(text, '.'))) {
                wrong[id] = true;
            }
        }
        benchmark::RegisterBenchmark(id.c_str(), [texts = set.texts, read](benchmark::State& s) {
            for (auto _ : s) {
                for (const std::string& text : texts) {
                    benchmark::DoNotOptimize(read(text));
                }
            }
        });
    }
}

std::vector<Number> ValuesOf(const std::vector<std::string>& texts) {
    std::vector<Number> values;
    for (const std::string& text : texts) {
        values.push_back(vexmar::ReadNumber(text, '.'));
    }
    return values;
}

void RegisterWriting(const std::string& set, const std::vector<Number>& values) {
    const auto id = [&](const char* name) {
        const std::string full = "write/" + set + "/" + name;
        callsPerIteration[full] = values.size();
        return full;
    };
    benchmark::RegisterBenchmark(id("FormatNumber").c_str(), [values](benchmark::State& state) {
        for (auto _ : state) {
            for (const Number value : values) {
                benchmark::DoNotOptimize(vexmar::FormatNumber(value, '.'));
            }
        }
    });
    benchmark::RegisterBenchmark(id("snprintf").c_str(), [values](benchmark::State& state) {
        char buffer[64];
        for (auto _ : state) {
            for (const Number value : values) {
                benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", value));
                benchmark::ClobberMemory();
            }
        }
    });
    benchmark::RegisterBenchmark(id("strfroml").c_str(), [values](benchmark::State& state) {
        char buffer[64];
        for (auto _ : state) {
            for (const Number value : values) {
                benchmark::DoNotOptimize(strfroml(buffer, sizeof buffer, "%.15g", value));
                benchmark::ClobberMemory();
            }
        }
    });
    benchmark::RegisterBenchmark(id("mpfr_get_str").c_str(), [values](benchmark::State& state) {
        std::vector<Mpfr> numbers(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            mpfr_set_ld(numbers[i].get(), values[i], MPFR_RNDN);
        }
        char buffer[64];
        mpfr_exp_t exponent = 0;
        for (auto _ : state) {
            for (Mpfr& number : numbers) {
                benchmark::DoNotOptimize(
                    mpfr_get_str(buffer, &exponent, 10, 15, number.get(), MPFR_RNDN));
                benchmark::ClobberMemory();
            }
        }
    });
}

// Keeps each benchmark's time per call, the median where repetitions ran.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nsPerCall;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                const std::string name = run.run_name.function_name;
                if (median || nsPerCall.count(name) == 0) {
                    nsPerCall[name] =
                        run.GetAdjustedRealTime() / static_cast<double>(callsPerIteration[name]);
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void PrintRatios(const std::string& task, const std::string& set, const std::string& own,
                 const std::vector<std::string>& anchors, RatioReporter& reporter) {
    const std::string prefix = task + "/" + set + "/";
    const double ownTime = reporter.nsPerCall[prefix + own];
    if (ownTime == 0) {
        return; // filtered out of this run
    }
    double fastest = 0;
    std::string line;
    for (const std::string& anchor : anchors) {
        const double time = reporter.nsPerCall[prefix + anchor];
        if (time == 0) {
            continue; // filtered out of this run
        }
        const bool correct = !wrong[prefix + anchor];
        char cell[96];
        std::snprintf(cell, sizeof cell, "  %s %.1f%s (%.2fx)", anchor.c_str(), time,
                      correct ? "" : " wrong", ownTime / time);
        line += cell;
        if (correct && (fastest == 0 || time < fastest)) {
            fastest = time;
        }
    }
    std::printf("%-19s %s %.1f ns |%s | to fastest correct %.2fx\n", set.c_str(), own.c_str(),
                ownTime, line.c_str(), ownTime / fastest);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<TextClass> classes = ReadingClasses();
    for (const TextClass& set : classes) {
        RegisterReading(set);
    }
    RegisterWriting("everyday", ValuesOf(kEverydayTexts));
    RegisterWriting("hard", ValuesOf(kHardTexts));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nReading, ns per call (ReadNumber time / anchor time):\n");
    for (const TextClass& set : classes) {
        PrintRatios("read", set.name, "ReadNumber", {"strtold", "strtold_l", "mpfr_strtofr"},
                    reporter);
    }
    std::printf("\nWriting, ns per call (FormatNumber time / anchor time):\n");
    for (const char* set : {"everyday", "hard"}) {
        PrintRatios("write", set, "FormatNumber", {"snprintf", "strfroml", "mpfr_get_str"},
                    reporter);
    }
    benchmark::Shutdown();
    return 0;
}
