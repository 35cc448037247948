#include "FormFamily.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace vexmar {
namespace {

constexpr std::array<DesignedCaption, 6> kDesignedCaptions{{{"Heads :", 37},
                                                            {"Sectors :", 42},
                                                            {"Cylinder :", 43},
                                                            {"Head :", 32},
                                                            {"Sector :", 37},
                                                            {"Sector : ", 40}}};

// The designed family and its TrueType successor, then families drawn to the advance widths of
// Helvetica, which are close to the designed font's: Arial's were drawn to Helvetica's, and the
// others copy one of the two. Where the designed family is missing, its name stands for the family
// the system substitutes for it.
struct CandidateFamily {
    const char* name;
    bool helveticaWidths;
};
constexpr std::array<CandidateFamily, 9> kCandidateFamilies{{{"MS Sans Serif", false},
                                                             {"Microsoft Sans Serif", false},
                                                             {"Liberation Sans", true},
                                                             {"Arimo", true},
                                                             {"Arial", true},
                                                             {"Nimbus Sans", true},
                                                             {"FreeSans", true},
                                                             {"TeX Gyre Heros", true},
                                                             {"Helvetica", true}}};

using CaptionWidths = std::array<int, kDesignedCaptions.size()>;

// How far a font's text is from the designed font's, as a sum of fractions: its text height
// from the designed one, and each designed caption from its designed width in a window scaled
// by that height.
double DistanceFromDesign(int textHeight, const CaptionWidths& widths) {
    const double scale = static_cast<double>(textHeight) / kDesignedTextHeight;
    double distance = std::abs(scale - 1.0);
    for (std::size_t i = 0; i < kDesignedCaptions.size(); ++i) {
        distance += std::abs(widths[i] / (kDesignedCaptions[i].width * scale) - 1.0);
    }
    return distance;
}

// Whether a family whose captions have these widths comes closer than `distance` at some text
// height. Past the heights tried, the height's own share of the distance is already as far.
bool CouldComeCloser(const CaptionWidths& widths, double distance) {
    const auto heightShare = [](int height) {
        return std::abs(static_cast<double>(height) / kDesignedTextHeight - 1.0);
    };
    for (int height = 1; height <= kDesignedTextHeight || heightShare(height) < distance;
         ++height) {
        if (DistanceFromDesign(height, widths) < distance) {
            return true;
        }
    }
    return false;
}

struct Measurement {
    double distance;
    std::optional<CaptionWidths> widths;
};

// The height needs one glyph, the captions a dozen more: a font whose height alone puts it at
// least as far as the closest so far cannot win, and its captions go unmeasured.
Measurement MeasureFont(const QFont& font, double closestDistance) {
    const int textHeight = TextHeight(font);
    const double heightDistance =
        std::abs(static_cast<double>(textHeight) / kDesignedTextHeight - 1.0);
    if (heightDistance >= closestDistance) {
        return {heightDistance, std::nullopt};
    }
    const QFontMetrics metrics(font);
    CaptionWidths widths{};
    for (std::size_t i = 0; i < kDesignedCaptions.size(); ++i) {
        widths[i] = metrics.horizontalAdvance(QLatin1String(kDesignedCaptions[i].text));
    }
    return {DistanceFromDesign(textHeight, widths), widths};
}

class FamilyChoice {
public:
    // One look at the installed families. QFontDatabase::hasFamily would first have fontconfig
    // resolve each name as an alias, about a million instructions a name; for these names the
    // resolution keeps the name itself in front (fontconfig adds the families of the same widths
    // after it, as Liberation Sans after Arial), so the answers are the same.
    FamilyChoice() {
        for (const QString& family : QFontDatabase::families()) {
            installed_.insert(Key(family));
        }
    }

    bool IsInstalled(const QString& family) const { return installed_.contains(Key(family)); }

    // Whether a family was measured, or left unmeasured as one that cannot come closer.
    bool IsSettled(const QString& family) const { return settled_.contains(Key(family)); }

    void Measure(const QString& requested, bool helveticaWidths) {
        settled_.insert(Key(requested));
        // Their captions are exactly as wide at the designed size (a window test checks those
        // installed): once one of them is measured, another differs from it in its text height
        // only, and how far each height would put it follows from the captions measured.
        if (helveticaWidths && helveticaWidths_ &&
            !CouldComeCloser(*helveticaWidths_, closestDistance_)) {
            return;
        }
        QFont font(requested);
        font.setStyleHint(QFont::SansSerif);
        SetPixelSize(font, kDesignedPixelSize);
        const QString family = QFontInfo(font).family();
        const Measurement measurement = MeasureFont(font, closestDistance_);
        settled_.insert(Key(family));
        if (helveticaWidths && measurement.widths) {
            helveticaWidths_ = measurement.widths;
        }
        if (measurement.distance < closestDistance_) {
            closest_ = family;
            closestDistance_ = measurement.distance;
        }
    }

    // Nothing is closer than the designed widths themselves; the rest need not be loaded.
    bool FoundExactMatch() const { return closestDistance_ == 0.0; }

    QString Closest() const { return closest_; }

private:
    // A family as QFontDatabase and QFontInfo name it, without the foundry they add where several
    // foundries make one family, and without regard to case.
    static QString Key(const QString& family) {
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        return (foundry < 0 ? family : family.left(foundry)).toCaseFolded();
    }

    QSet<QString> installed_;
    QSet<QString> settled_;
    std::optional<CaptionWidths> helveticaWidths_;
    QString closest_;
    double closestDistance_ = std::numeric_limits<double>::infinity();
};

// The designed family comes first: where it is not installed it stands for the substitute,
// which stays unless another family is closer.
QString ClosestFamily() {
    FamilyChoice choice;
    for (std::size_t i = 0; i < kCandidateFamilies.size(); ++i) {
        const QString family = QString::fromLatin1(kCandidateFamilies[i].name);
        if (i == 0 || choice.IsInstalled(family)) {
            choice.Measure(family, kCandidateFamilies[i].helveticaWidths);
        }
        if (choice.FoundExactMatch()) {
            return choice.Closest();
        }
    }
    // The desktop's font, unless its family is settled already. Looked up at its own size, which
    // finds the same family.
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!choice.IsInstalled(desktop.family())) {
        return choice.Closest();
    }
    const QString family = QFontInfo(desktop).family();
    if (!choice.IsSettled(family)) {
        choice.Measure(family, false);
    }
    return choice.Closest();
}

} // namespace

std::span<const DesignedCaption> DesignedCaptions() {
    return kDesignedCaptions;
}

QString FormFamily() {
    static const QString family = ClosestFamily();
    return family;
}

int TextHeight(const QFont& font) {
    return QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("0")).height();
}

void SetPixelSize(QFont& font, int pixelSize) {
    font.setPixelSize(std::max(1, pixelSize));
}

} // namespace vexmar
