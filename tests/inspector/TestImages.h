#pragma once
// Images for the inspector's tests, in a temporary folder: made by sfdisk, or written from an MBR
// built here byte by byte; and a document read to its end.

#include "Document.h"

#include <QByteArray>
#include <QString>

namespace vexmar::inspector::testing {

// Four partitions, two of them logical, as the README's session makes them.
inline const QByteArray kFourPartitions =
    "label: dos\nlabel-id: 0x5eed1234\n,20M,83,*\n,,5\n,10M,83\n,,82\n";

// sfdisk's script into a sparse image of sizeMiB.
QString SfdiskImage(const QString& folder, const QString& name, int sizeMiB,
                    const QByteArray& script);
QString WriteImage(const QString& folder, const QString& name, const QByteArray& bytes,
                   qint64 size);
QByteArray ReadAll(const QString& path);
void PutBytes(const QString& path, qint64 offset, const QByteArray& bytes);

struct Tuple3 {
    unsigned cylinder, head, sector;
};
// The packed bytes of a tuple.
QByteArray Packed(Tuple3 tuple);
// The tuple an LBA gives under heads/sectors, or the marker past cylinder 1023.
Tuple3 TupleOfLba(quint64 lba, unsigned heads, unsigned sectors);

struct RawEntry {
    quint8 type;
    QByteArray first; // packed
    QByteArray last;  // packed
    quint32 start;
    quint32 count;
};
// A sector 0 holding the entries and the signature.
QByteArray Mbr(const QList<RawEntry>& entries);

// Opens path and waits for the reading's end; false when it failed.
bool Load(Document& document, const QString& path);

} // namespace vexmar::inspector::testing
