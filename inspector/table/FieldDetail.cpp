/*
 * Writes one field's page as a string of HTML, from values the entry already holds: the tuples,
 * the LBAs and the verdict are read here, not worked out. FieldDetailHtml picks the first or last
 * field and appends paragraph after paragraph, with BitTable, Decoded and VerdictWords each giving
 * one piece. No state is kept between calls. The entry's name, explanation, problems and boot
 * record are escaped on their way in, while the helpers' own markup goes in as it is.
 */
#include "FieldDetail.h"

#include "ViewText.h"

#include <QCoreApplication>

namespace vexmar::inspector {
namespace {

// The bits from high down to low, both included, the most significant first: for 0xC1, bits 7 to 6
// give "11" and bits 5 to 0 give "000001".
QString Bits(std::uint8_t byte, unsigned high, unsigned low) {
    const unsigned value = byte;
    QString bits;
    // The test looks at bit before lowering it, so the body sees high down to low, and a low of 0
    // ends the loop although bit is unsigned.
    for (unsigned bit = high + 1; bit-- > low;) {
        bits += ((value >> bit) & 1U) != 0 ? QLatin1Char('1') : QLatin1Char('0');
    }
    return bits;
}

// text goes in as markup, unescaped, which lets the bit rows pass their <tt> through.
QString Cell(const QString& text, int span = 1) {
    return QStringLiteral("<td colspan=\"%1\" align=\"center\">%2</td>").arg(span).arg(text);
}

// One row of bits, one of what they hold, for the three bytes.
QString BitTable(const PackedBytes& bytes) {
    // arg() returns a new string and leaves mono as it was, so one template serves all four cells.
    const QString mono = QStringLiteral("<tt>%1</tt>");
    QString table = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    // Three bytes stand over four columns: byte 1 spans two, because the rows below split it into
    // bits 7-6 and bits 5-0. The spans of a row must add up to four, or the bits no longer stand
    // under their byte.
    table += QStringLiteral("<tr>") +
             Cell(QCoreApplication::translate("FieldDetail", "byte 0: %1")
                      .arg(bytes[0], 2, 16, QLatin1Char('0'))) +
             Cell(QCoreApplication::translate("FieldDetail", "byte 1: %1")
                      .arg(bytes[1], 2, 16, QLatin1Char('0')),
                  2) +
             Cell(QCoreApplication::translate("FieldDetail", "byte 2: %1")
                      .arg(bytes[2], 2, 16, QLatin1Char('0'))) +
             QStringLiteral("</tr>");
    table += QStringLiteral("<tr>") + Cell(mono.arg(Bits(bytes[0], 7, 0))) +
             Cell(mono.arg(Bits(bytes[1], 7, 6))) + Cell(mono.arg(Bits(bytes[1], 5, 0))) +
             Cell(mono.arg(Bits(bytes[2], 7, 0))) + QStringLiteral("</tr>");
    table += QStringLiteral("<tr>") + Cell(QCoreApplication::translate("FieldDetail", "head")) +
             Cell(QCoreApplication::translate("FieldDetail", "cylinder bits 9-8")) +
             Cell(QCoreApplication::translate("FieldDetail", "sector")) +
             Cell(QCoreApplication::translate("FieldDetail", "cylinder bits 7-0")) +
             QStringLiteral("</tr></table>");
    return table;
}

// Only the cylinder's high part is taken from the bytes here; the results come from storedTuple.
// With bytes fe ff ff, high is 0xff >> 6 = 3, and the cylinder reads 3 × 256 + 255 = 1023.
QString Decoded(const FieldView& field) {
    const Tuple& tuple = field.storedTuple;
    const unsigned high = field.stored[1] >> 6U;
    return QCoreApplication::translate(
               "FieldDetail", "Decoded: cylinder %1 &times; 256 + %2 = <b>%3</b>, head <b>%4</b>, "
                              "sector <b>%5</b>: stored tuple <b>%6</b>.")
        .arg(high)
        .arg(field.stored[2])
        .arg(tuple.cylinder)
        .arg(tuple.head)
        .arg(tuple.sector)
        .arg(TupleText(tuple));
}

QString VerdictWords(const FieldView& field) {
    switch (field.verdict) {
    case FieldVerdict::Match:
        return QCoreApplication::translate("FieldDetail",
                                           "Match: the stored tuple is the sector the LBA names.");
    case FieldVerdict::Marker:
        return QCoreApplication::translate(
            "FieldDetail", "Marker: the sector lies past cylinder 1023, which a tuple cannot "
                           "hold, and the stored tuple has cylinder 1023, as it should.");
    case FieldVerdict::Mismatch:
        return QCoreApplication::translate(
            "FieldDetail", "Mismatch: the stored tuple names another sector than the LBA.");
    case FieldVerdict::Invalid:
        return QCoreApplication::translate(
            "FieldDetail", "Invalid: the stored tuple names no sector of this geometry.");
    case FieldVerdict::NotUsed:
        return QCoreApplication::translate(
            "FieldDetail", "Not used: a GPT's protective entry, whose CHS nothing reads.");
    }
    // Reached only by a value without a case above; the page then has an empty verdict.
    return {};
}

} // namespace

QString FieldDetailHtml(const EntryView& entry, bool last, const Geometry& geometry, bool trusted) {
    const FieldView& field = last ? entry.last : entry.first;
    const QString geometryText = QStringLiteral("%1/%2").arg(geometry.heads).arg(geometry.sectors);
    QString html = (last ? QCoreApplication::translate("FieldDetail", "<h3>%1, last sector</h3>")
                         : QCoreApplication::translate("FieldDetail", "<h3>%1, first sector</h3>"))
                       .arg(EntryName(entry).toHtmlEscaped());
    html += BitTable(field.stored);
    html += QStringLiteral("<p>") + Decoded(field) + QStringLiteral("</p>");
    // The three strings go in with one call, so a percent sign inside one of them is not taken for
    // the place of the next.
    html += QCoreApplication::translate(
                "FieldDetail", "<p>The LBA %1 gives <b>%2</b> (bytes <tt>%3</tt>) under %4 "
                               "heads/sectors.</p>")
                .arg(field.lba)
                .arg(TupleText(field.expectedTuple), BytesText(field.expected), geometryText);
    // Without an LBA the page says why: the marker has its own words, and every other verdict
    // falls to "no sector of this geometry".
    html +=
        field.storedLba
            ? QCoreApplication::translate("FieldDetail",
                                          "<p>The stored tuple %1 is LBA <b>%2</b>.</p>")
                  .arg(TupleText(field.storedTuple))
                  .arg(*field.storedLba)
            : QCoreApplication::translate("FieldDetail",
                                          "<p>The stored tuple %1 names no LBA: %2.</p>")
                  .arg(TupleText(field.storedTuple),
                       field.verdict == FieldVerdict::Marker
                           ? QCoreApplication::translate(
                                 "FieldDetail", "it is the marker of a sector past cylinder 1023")
                           : QCoreApplication::translate("FieldDetail",
                                                         "it is no sector of this geometry"));
    // Escaped here, so VerdictWords must return plain text: a tag in it would be shown, not
    // obeyed.
    html += QStringLiteral("<p><b>%1</b></p>").arg(VerdictWords(field).toHtmlEscaped());
    // The closing full stop is added here and for the problems below, so these texts are expected
    // without one.
    if (!field.explanation.empty()) {
        html += QStringLiteral("<p>%1.</p>")
                    .arg(QString::fromStdString(field.explanation).toHtmlEscaped());
    }
    // The entry's problems in the command line's words, which stay English.
    for (const std::string& problem : entry.problems) {
        html += QStringLiteral("<p>This entry %1.</p>")
                    .arg(QString::fromStdString(problem).toHtmlEscaped());
    }
    // Bold only when wrong; the tags are arguments of their own, since the record's text is
    // escaped and could not carry them.
    if (!entry.bootRecord.empty()) {
        html += QStringLiteral("<p>%1%2%3</p>")
                    .arg(entry.bootRecordWrong ? "<b>" : "",
                         QString::fromStdString(entry.bootRecord).toHtmlEscaped(),
                         entry.bootRecordWrong ? "</b>" : "");
    }
    // Trust alone adds nothing: the note needs an entry that is suspect as well.
    if (entry.suspect && trusted) {
        html += QCoreApplication::translate(
            "FieldDetail", "<p><b>Its LBA fields are trusted (Ctrl+L): a repair follows "
                           "them.</b></p>");
    }
    return html;
}

QString NoFieldHtml() {
    return QCoreApplication::translate("FieldDetail",
                                       "<p>Select a cell of the table to see its field here.</p>");
}

} // namespace vexmar::inspector
