#pragma once
// The inspector's one contact with the partition library and the command line's reports: a
// table read once, checked against any geometry, described as plain views for the window, and
// repaired or restored through the library's plan, backup, apply and restore. Nothing else in
// the window includes a header of partition/ or inspect/.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vexmar {
class RepairPlan;
} // namespace vexmar

namespace vexmar::inspector {

struct Geometry {
    std::uint32_t heads;
    std::uint32_t sectors;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

inline constexpr std::uint32_t kMostHeads = 255;
inline constexpr std::uint32_t kMostSectors = 63;

struct Tuple {
    std::uint32_t cylinder;
    std::uint32_t head;
    std::uint32_t sector;
};

using PackedBytes = std::array<std::uint8_t, 3>;

enum class FieldVerdict { Match, Marker, Mismatch, Invalid, NotUsed };

struct FieldView {
    std::uint64_t lba; // the sector the entry's LBA fields name
    PackedBytes stored;
    Tuple storedTuple;
    PackedBytes expected; // what the LBA gives, packed
    Tuple expectedTuple;
    FieldVerdict verdict;
    std::string verdictName; // the command line's word for it
    std::string explanation; // empty when there is nothing wrong to explain
    // The sector the stored tuple names under the geometry; none for a marker or sector 0.
    std::optional<std::uint64_t> storedLba;
    bool IsWrong() const {
        return verdict == FieldVerdict::Mismatch || verdict == FieldVerdict::Invalid;
    }
};

struct EntryView {
    int number;
    bool link; // an EBR's pointer to the next EBR, listed under its logical partition
    std::string role;
    bool bootable;
    std::string type; // two hex digits
    std::string typeName;
    std::uint64_t start;
    std::uint64_t end;
    std::uint64_t count;
    FieldView first;
    FieldView last;
    std::vector<std::string> problems; // of the whole entry, suspect LBA fields among them
    bool suspect;                      // its LBA fields are the likelier damage
    std::string bootRecord;            // its volume's boot record checked, or empty
    bool bootRecordWrong;
};

enum class GeometryOrigin { Chosen, Table, BootRecords, Image, Device, Default };

struct GeometryView {
    Geometry used;
    GeometryOrigin origin;
    std::string originText; // in the reports' words: "inferred from the table", ...
    std::string candidates; // "255/63", "33-255/63, 16/63", or empty
    std::size_t pairs;      // stored tuples the inference could use
    std::size_t fitted;     // of those, how many the candidates fit
    bool certainEnoughToWrite;
};

struct InspectionView {
    std::string path;
    std::uint64_t sectors;
    std::uint32_t sectorSize;
    std::string label; // "dos", "gpt-protective" or "hybrid"
    std::string diskId;
    GeometryView geometry;
    std::vector<EntryView> entries;
    bool consistent;
    // The container in the reports' words, and the geometries it stores; empty for a raw disk.
    std::string image;
    std::string imageGeometries;
};

// Why a file could not be read. accessDenied: the user may not open it, which the window
// explains with how to get access.
class ReadFailure : public std::runtime_error {
public:
    ReadFailure(const std::string& reason, bool denied)
        : std::runtime_error(reason)
        , accessDenied(denied) {}
    bool accessDenied;
};

// A write, a restore or a backup that failed or was refused. backupSaved: the backup was saved
// whole before it, so that it can undo whatever was written.
class WriteFailure : public std::runtime_error {
public:
    explicit WriteFailure(const std::string& reason, bool saved = false)
        : std::runtime_error(reason)
        , backupSaved(saved) {}
    bool backupSaved;
};

class ReadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "the reading was cancelled"; }
};

// Shared with a reading in another thread: how far it is, and whether to stop.
struct ReadProgress {
    std::atomic<std::uint64_t> sectorsRead{0};
    std::atomic<bool> cancel{false};
};

// One change of a plan as the confirmation lists it, in the reports' words.
struct PlanRow {
    std::string where;  // "partition 1", "partition 1 boot record"
    std::string field;  // "first CHS at byte 447", "hidden sectors"
    std::string before; // "0/32/34", "4096"
    std::string after;
    std::string bytes; // "20 21 22 -> 20 21 00"; empty for a boot record's field
};

// A repair plan as the window shows it: the text --fix prints, its changes as rows with what it
// leaves alone and why as notes, and the changes it stands for, which the table read again must
// plan alike before anything is written.
struct ShownPlan {
    std::string text;
    std::vector<PlanRow> rows;
    std::vector<std::string> notes;
    std::shared_ptr<const RepairPlan> plan;
    bool ChangesAnything() const;
};

// One reading checked against one geometry: the view, and the plan under the user's trust.
struct CheckedTable {
    InspectionView view;
    ShownPlan plan;
};

struct RepairOutcome {
    std::size_t sectors;    // sectors written, synced and read back
    std::string backupPath; // where their old bytes are kept
};

class OpenedTable {
public:
    // Reads the table of an image or a disk; throws ReadFailure or ReadCancelled.
    static std::shared_ptr<const OpenedTable> Read(const std::string& path, ReadProgress& progress);
    ~OpenedTable();

    // chosen: the user's geometry; otherwise the table's, the device's or the default. trusted:
    // the numbers of the entries whose LBA fields the user vouches for although the library
    // suspects them.
    CheckedTable Check(std::optional<Geometry> chosen, const std::vector<int>& trusted) const;
    std::string ReportText(std::optional<Geometry> chosen) const;
    std::string ReportJson(std::optional<Geometry> chosen) const;
    // Whether the two readings found the same table and boot records.
    bool ReadsAlike(const OpenedTable& other) const;

    // Reads the table again, and when it plans what confirmed plans, saves the backup at
    // backupPath (never over a file), writes the plan, syncs and reads back. Throws
    // WriteFailure, with how to restore once anything was written.
    RepairOutcome Repair(std::optional<Geometry> chosen, const std::vector<int>& trusted,
                         const ShownPlan& confirmed, const std::string& backupPath) const;

    struct State;

private:
    explicit OpenedTable(std::unique_ptr<State> read);
    std::unique_ptr<State> state;
};

// A backup name for target in folder that names no file yet.
std::string FreeDefaultBackupPath(const std::string& target, const std::string& folder);

// The sectors a backup holds, once its format and checksum are checked; throws WriteFailure.
std::size_t SectorsInBackup(const std::string& backupPath);

// Puts back what the backup holds; returns the number of sectors restored. Throws WriteFailure.
std::size_t RestoreFromBackup(const std::string& path, const std::string& backupPath);

} // namespace vexmar::inspector
