#include "MessageBoxText.h"

#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <limits>

namespace vexmar {
namespace {

const QChar kEllipsis(0x2026);
const QChar kZeroWidthSpace(0x200B);

// How much of the room a character takes, in pixels along the lines: its advance; a whole line
// for a line break or another control character; and never less than a pixel, so that what fits
// has a bounded length however many zero-width characters a text holds.
class Costs {
public:
    Costs(const QFontMetrics& metrics, int lineWidth)
        : metrics_(metrics)
        , lineWidth_(lineWidth) {}

    qint64 Of(QChar c) const {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator) {
            return lineWidth_;
        }
        return qMax(1, metrics_.horizontalAdvance(c));
    }

    qint64 Of(QStringView text) const {
        qint64 total = 0;
        for (const QChar c : text) {
            total += Of(c);
        }
        return total;
    }

    // How many characters, from `first` on in steps of `step` (+1 or -1) and at most `count`,
    // cost together no more than `budget`; what they cost is taken from it.
    qsizetype Run(const QString& text, qsizetype first, int step, qsizetype count,
                  qint64& budget) const {
        qsizetype taken = 0;
        while (taken < count) {
            const qint64 cost = Of(text[first + step * taken]);
            if (cost > budget) {
                break;
            }
            budget -= cost;
            ++taken;
        }
        return taken;
    }

private:
    const QFontMetrics& metrics_;
    int lineWidth_;
};

// The text with the middle of its quoted part (or of all of it) replaced by "…", so that what is
// left costs at most `budget`; the start and the end of that part share the budget equally.
QString Shortened(const QString& text, qint64 budget, const Costs& costs) {
    const qsizetype lastQuote = text.lastIndexOf(QLatin1Char('\''));
    const bool quotes = text.startsWith(QLatin1Char('\'')) && lastQuote > 0;
    const qsizetype begin = quotes ? 1 : 0;
    const qsizetype end = quotes ? lastQuote : text.size();
    const qint64 left = budget - costs.Of(QStringView(text).left(begin)) -
                        costs.Of(QStringView(text).mid(end)) - costs.Of(kEllipsis);
    // The start keeps at most half of the part and the end all but one of the rest, so that the
    // ellipsis always stands for at least one character.
    const qsizetype part = end - begin;
    qint64 headBudget = qMax<qint64>(0, left / 2);
    qsizetype head = costs.Run(text, begin, 1, part / 2, headBudget);
    qint64 tailBudget = qMax<qint64>(0, left - left / 2) + headBudget;
    qsizetype tail = costs.Run(text, end - 1, -1, qMax<qsizetype>(0, part - head - 1), tailBudget);
    // Neither cut may fall inside a surrogate pair.
    if (head > 0 && text[begin + head - 1].isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && text[end - tail].isLowSurrogate()) {
        --tail;
    }
    return text.left(begin + head) + kEllipsis + text.mid(end - tail);
}

// A word wider than a line would stay on one clipped line and hide what follows it; a zero-width
// space every few characters lets it wrap like other text. Other words are left alone.
QString Wrappable(const QString& text, const QFontMetrics& metrics, int lineWidth) {
    constexpr qsizetype breakEvery = 8;
    QString wrappable;
    qsizetype wordStart = 0;
    while (wordStart < text.size()) {
        qsizetype wordEnd = wordStart;
        while (wordEnd < text.size() && !text[wordEnd].isSpace()) {
            ++wordEnd;
        }
        const QStringView word = QStringView(text).mid(wordStart, wordEnd - wordStart);
        if (metrics.horizontalAdvance(word.toString()) > lineWidth) {
            for (qsizetype i = 0; i < word.size(); ++i) {
                if (i > 0 && i % breakEvery == 0 && !word[i].isLowSurrogate()) {
                    wrappable += kZeroWidthSpace;
                }
                wrappable += word[i];
            }
        } else {
            wrappable += word;
        }
        if (wordEnd < text.size()) {
            wrappable += text[wordEnd];
        }
        wordStart = wordEnd + 1;
    }
    return wrappable;
}

bool Fits(const QString& shown, const QFontMetrics& metrics, QSize room) {
    const QRect unbounded(0, 0, room.width(), std::numeric_limits<int>::max() / 2);
    return metrics.boundingRect(unbounded, Qt::TextWordWrap | Qt::TextExpandTabs, shown).height() <=
           room.height();
}

} // namespace

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

QString FitToRoom(const QString& text, const QFontMetrics& metrics, QSize room) {
    const Costs costs(metrics, room.width());
    const qint64 area =
        qint64{room.width()} * qMax(1, room.height() / qMax(1, metrics.lineSpacing()));
    // Only a text that may fit is laid out to see whether it does: laying out a pasted megabyte
    // would keep the box from appearing for seconds.
    qint64 unused = area;
    if (costs.Run(text, 0, 1, text.size(), unused) == text.size()) {
        const QString whole = Wrappable(text, metrics, room.width());
        if (Fits(whole, metrics, room)) {
            return whole;
        }
    }
    // Lines end short of the room's width where a word does not fit, so a text that costs no
    // more than the room's area may still need more lines; it is shortened until it fits.
    for (qint64 budget = area;; budget = budget * 3 / 4) {
        const QString shown = Wrappable(Shortened(text, budget, costs), metrics, room.width());
        if (budget == 0 || Fits(shown, metrics, room)) {
            return shown;
        }
    }
}

} // namespace vexmar
