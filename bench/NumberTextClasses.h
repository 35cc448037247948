#pragma once
// The texts the number text benchmark reads, class by class.

#include <string>
#include <vector>

struct TextClass {
    std::string name;
    std::vector<std::string> texts;
};

extern const std::vector<std::string> kEverydayTexts;
extern const std::vector<std::string> kHardTexts;

// Everyday, hard, the halfway shapes, the step from 19 to 20 digits and long random digits,
// the same texts on every run.
std::vector<TextClass> ReadingClasses();
