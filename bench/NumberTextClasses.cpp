// The benchmark's texts. Halfway points are made with GMP, exactly: small fractions
// (2m + 1) * 2^-k with their whole digits written out, and whole numbers (2m + 1) * 2^k, the
// point between two neighbouring extended values above 2^64, each with texts one unit above
// and below it in the last digit.
#include "NumberTextClasses.h"

#include <gmp.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <utility>

const std::vector<std::string> kEverydayTexts = {
    "0",        "1",         "63",         "255",     "1023", "254",   "16450559", "4294967295",
    "16450560", "524532704", "3000000000", "2048",    "-1",   "-10",   "1.5",      "0.25",
    "12.75",    "0.5",       "2.5",        "100.125", "1e3",  "2.5E6", " 63 ",     "7"};

const std::vector<std::string> kHardTexts = {"12345678901234567890123",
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

namespace {

// An mpz_t for one scope.
class Integer {
public:
    Integer() { mpz_init(value_); }
    ~Integer() { mpz_clear(value_); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_ptr get() { return value_; }
    std::string Text() {
        std::string text(mpz_sizeinbase(value_, 10) + 1, '\0');
        mpz_get_str(text.data(), 10, value_);
        text.resize(std::strlen(text.c_str()));
        return text;
    }

private:
    mpz_t value_;
};

// 2m + 1 for a random 64-bit m with its top bit set: twice the point halfway between m and
// m + 1.
void SetRandomOdd(Integer& odd, std::mt19937_64& random) {
    const std::uint64_t m = random() | (1ULL << 63);
    mpz_set_ui(odd.get(), static_cast<unsigned long>(m));
    mpz_mul_2exp(odd.get(), odd.get(), 1);
    mpz_add_ui(odd.get(), odd.get(), 1);
}

// (2m + 1) * 2^-k: the point halfway between m and m + 1 times 2^(1-k), written out exactly.
// Its significant digits are those of (2m + 1) * 5^k, about 19.6 + 0.699 k of them.
std::string FractionHalfwayText(std::mt19937_64& random, unsigned long k) {
    Integer odd;
    SetRandomOdd(odd, random);
    Integer digits;
    mpz_ui_pow_ui(digits.get(), 5, k);
    mpz_mul(digits.get(), digits.get(), odd.get());
    const std::string text = digits.Text();
    // Appended piece by piece: GCC 12 misreads insert() and "0." + std::string(...) here as
    // overlapping copies.
    std::string written;
    if (text.size() > k) {
        written.append(text, 0, text.size() - k);
        written += '.';
        written.append(text, text.size() - k);
    } else {
        written += "0.";
        written.append(k - text.size(), '0');
        written += text;
    }
    return written;
}

// (2m + 1) * 2^k with exactly `digits` digits, none of them trailing zeros (2m + 1 is kept
// off multiples of 5), and the texts one unit below and above it.
struct WholeHalfway {
    std::string below, halfway, above;
};

WholeHalfway WholeHalfwayTexts(std::mt19937_64& random, std::size_t digits) {
    while (true) {
        Integer point;
        SetRandomOdd(point, random);
        if (mpz_divisible_ui_p(point.get(), 5) != 0) {
            continue;
        }
        // 2m + 1, in [2^64, 2^65), has 20 digits; each bit adds log10(2) of a digit.
        mpz_mul_2exp(point.get(), point.get(),
                     static_cast<mp_bitcnt_t>(static_cast<double>(digits - 20) / 0.30103));
        while (mpz_sizeinbase(point.get(), 10) < digits) {
            mpz_mul_2exp(point.get(), point.get(), 1);
        }
        WholeHalfway texts;
        texts.halfway = point.Text();
        if (texts.halfway.size() != digits) {
            continue;
        }
        mpz_sub_ui(point.get(), point.get(), 1);
        texts.below = point.Text();
        mpz_add_ui(point.get(), point.get(), 2);
        texts.above = point.Text();
        return texts;
    }
}

// Random digits, the first not zero, with the point after the first 0 to `digits` of them
// (after all of them: a whole number).
TextClass OrdinaryDigits(std::mt19937_64& random, std::size_t digits) {
    TextClass ordinary{"digits-" + std::to_string(digits), {}};
    for (std::size_t i = 0; i < 8; ++i) {
        std::string text(1, static_cast<char>('1' + random() % 9));
        while (text.size() < digits) {
            text += static_cast<char>('0' + random() % 10);
        }
        const std::size_t point = i == 0 ? digits : random() % digits;
        // Appended piece by piece, for the same GCC 12 misreading.
        std::string written(text, 0, point);
        written += '.';
        written.append(text, point);
        ordinary.texts.push_back(std::move(written));
    }
    return ordinary;
}

} // namespace

std::vector<TextClass> ReadingClasses() {
    std::vector<TextClass> classes = {{"everyday", kEverydayTexts}, {"hard", kHardTexts}};
    std::mt19937_64 random(11);
    for (const int digits : {20, 40, 100, 1000, 10000}) {
        const auto k = static_cast<unsigned long>((digits - 19.6) / 0.699 + 0.5);
        TextClass halfway{"halfway-" + std::to_string(digits), {}};
        TextClass past{"past-halfway-" + std::to_string(digits), {}};
        for (int i = 0; i < 8; ++i) {
            halfway.texts.push_back(FractionHalfwayText(random, k));
            past.texts.push_back(halfway.texts.back() + "1");
        }
        classes.push_back(std::move(halfway));
        classes.push_back(std::move(past));
    }
    // Their own generator, so that the classes before and after them keep their texts.
    std::mt19937_64 wholeRandom(64);
    for (const std::size_t digits : std::initializer_list<std::size_t>{20, 40, 100, 1000}) {
        const std::string count = std::to_string(digits);
        TextClass halfway{"whole-halfway-" + count, {}};
        TextClass above{"whole-above-" + count, {}};
        TextClass below{"whole-below-" + count, {}};
        for (int i = 0; i < 8; ++i) {
            WholeHalfway texts = WholeHalfwayTexts(wholeRandom, digits);
            halfway.texts.push_back(std::move(texts.halfway));
            above.texts.push_back(std::move(texts.above));
            below.texts.push_back(std::move(texts.below));
        }
        classes.push_back(std::move(halfway));
        classes.push_back(std::move(above));
        classes.push_back(std::move(below));
    }
    classes.push_back(OrdinaryDigits(wholeRandom, 19));
    classes.push_back(OrdinaryDigits(wholeRandom, 20));
    for (const auto& [name, length] : std::vector<std::pair<std::string, std::size_t>>{
             {"random-1k", 1000}, {"random-100k", 100'000}, {"random-1M", (1 << 20) - 2}}) {
        TextClass digits{name, {}};
        for (int i = 0; i < 4; ++i) {
            std::string text = "0.";
            for (std::size_t d = 0; d < length; ++d) {
                text += static_cast<char>('0' + random() % 10);
            }
            digits.texts.push_back(std::move(text));
        }
        classes.push_back(std::move(digits));
    }
    return classes;
}
