/*
 * Makes disk images for tests and reads them back. An image comes from sfdisk, run on a sparse
 * file, or from given bytes, such as the sector Mbr lays out from packed tuples; PutBytes then
 * changes bytes in place. A file or process error ends the test program through qFatal, so callers
 * have no error to check; Load alone returns a failure, the one the document reports.
 */
#include "TestImages.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

namespace vexmar::inspector::testing {

QString SfdiskImage(const QString& folder, const QString& name, int sizeMiB,
                    const QByteArray& script) {
    const QString path = folder + "/" + name;
    QFile image(path);
    // The shift is made in 64 bits, so 2048 MiB and more do not overflow an int; 100 gives
    // 104857600 bytes.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64{sizeMiB} << 20)) {
        qFatal("cannot make %s", qPrintable(path));
    }
    image.close();
    QProcess sfdisk;
    sfdisk.start(QStringLiteral("sfdisk"), {QStringLiteral("-q"), path});
    sfdisk.write(script);
    // sfdisk reads its script to the end of the input and would go on waiting without this.
    sfdisk.closeWriteChannel();
    if (!sfdisk.waitForFinished() || sfdisk.exitCode() != 0) {
        qFatal("sfdisk failed: %s", sfdisk.readAllStandardError().constData());
    }
    return path;
}

QString WriteImage(const QString& folder, const QString& name, const QByteArray& bytes,
                   qint64 size) {
    const QString path = folder + "/" + name;
    QFile image(path);
    // Resizing after the write pads the bytes with zeros up to size, or cuts them when size is
    // smaller.
    if (!image.open(QIODevice::WriteOnly) || image.write(bytes) != bytes.size() ||
        !image.resize(size)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(path));
    }
    return file.readAll();
}

void PutBytes(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile file(path);
    // ReadWrite keeps the rest of the file, where WriteOnly would empty it.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset) ||
        file.write(bytes) != bytes.size()) {
        qFatal("cannot change %s", qPrintable(path));
    }
}

QByteArray Packed(Tuple3 tuple) {
    QByteArray bytes(3, '\0');
    bytes[0] = static_cast<char>(tuple.head);
    // The cylinder's bits 8 and 9 go above the six sector bits: cylinder 300, head 32, sector 33
    // gives 20 61 2C.
    bytes[1] = static_cast<char>((tuple.sector & 0x3FU) | ((tuple.cylinder >> 2U) & 0xC0U));
    bytes[2] = static_cast<char>(tuple.cylinder & 0xFFU);
    return bytes;
}

Tuple3 TupleOfLba(quint64 lba, unsigned heads, unsigned sectors) {
    const quint64 cylinder = lba / (quint64{heads} * sectors);
    // With 255 heads and 63 sectors, LBA 2048 gives 0/32/33. Cylinder 1024 begins at LBA 16450560,
    // and from there the result is 1023/254/63, the same tuple that LBA 16450559 gets by division.
    // Neither heads nor sectors may be 0.
    if (cylinder > 1023) {
        return {1023, heads - 1, sectors};
    }
    return {static_cast<unsigned>(cylinder), static_cast<unsigned>(lba / sectors % heads),
            static_cast<unsigned>(lba % sectors + 1)};
}

QByteArray Mbr(const QList<RawEntry>& entries) {
    QByteArray sector(512, '\0');
    for (qsizetype slot = 0; slot < entries.size(); ++slot) {
        const RawEntry& entry = entries[slot];
        QByteArray bytes(1, '\0');
        bytes += entry.first;
        bytes += static_cast<char>(entry.type);
        bytes += entry.last;
        for (const quint32 number : {entry.start, entry.count}) {
            for (int shift = 0; shift < 32; shift += 8) {
                bytes += static_cast<char>((number >> shift) & 0xFFU);
            }
        }
        // The entry is 16 bytes only if both tuples hold three; another length would shift the
        // rest of the sector. Four slots end at 510, where the signature begins, so entries may
        // hold at most four.
        sector.replace(446 + 16 * slot, 16, bytes);
    }
    sector[510] = '\x55';
    sector[511] = '\xAA';
    return sector;
}

bool Load(Document& document, const QString& path) {
    // Both spies are connected before Open, so a signal sent from within it is counted too.
    QSignalSpy loaded(&document, &Document::Loaded);
    QSignalSpy failed(&document, &Document::ReadFailed);
    document.Open(path);
    if (!QTest::qWaitFor([&] { return !loaded.isEmpty() || !failed.isEmpty(); }, 10000)) {
        qFatal("reading %s did not end", qPrintable(path));
    }
    return !loaded.isEmpty();
}

} // namespace vexmar::inspector::testing
