// What the reports say of the geometry: where it came from, what leaves it in doubt, and what a
// plan under the user's geometry moves.
#include "JsonReport.h"
#include "Repair.h"
#include "TextReport.h"

#include "TestImage.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using vexmar::DiskGeometry;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;
using Stored = std::vector<vexmar::StoredGeometry>;

// Takes the whole path from image to inspection: the table is read with 512-byte sectors, and the
// geometry is then chosen from the table, the user's wish if there is one, and the boot records'
// geometries. Those are passed in ready-made, so a test can have them agree or disagree without
// writing boot records into the image.
vexmar::Inspection InspectWith(const TestImage& image, std::optional<DiskGeometry> user,
                               const Stored& boot = {}) {
    auto source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    return vexmar::Inspect(table, vexmar::ChooseGeometry(table, user, std::nullopt, boot));
}

std::string InspectionText(const vexmar::Inspection& inspection) {
    std::ostringstream out;
    vexmar::inspect::PrintInspection(out, "disk.img", inspection);
    return out.str();
}

std::string PlanText(const vexmar::Inspection& inspection) {
    std::ostringstream out;
    vexmar::inspect::PrintPlan(out, "disk.img", inspection, vexmar::PlanRepair(inspection), {});
    return out.str();
}

std::string JsonText(const vexmar::Inspection& inspection) {
    std::ostringstream out;
    vexmar::inspect::PrintJson(out, "disk.img", inspection);
    return out.str();
}

// Past 8 GiB, all its tuples the markers that tools write whatever the geometry.
TestImage MarkersOnly() {
    // With 255 heads and 63 sectors, CHS ends at 1024 * 255 * 63 = 16,450,560 sectors, so a start
    // at 20,000,000 is out of its reach. The entry points far beyond this image of 16 sectors.
    TestImage image(16);
    image.Set(0, 0, EntryFor(0x83, 20'000'000, 100'000));
    return image;
}

// Written for 64 heads of 32 sectors, all below cylinder 1023.
TestImage SixtyFourHeads() {
    // A cylinder here is 64 * 32 = 2048 sectors, so the first entry starts exactly at cylinder 1.
    // The second follows it directly, at 2048 + 20,000 = 22,048, and ends at sector 62,047, in
    // cylinder 30.
    TestImage image(65536);
    image.Set(0, 0, EntryFor(0x83, 2048, 20'000, 0, {64, 32}));
    image.Set(0, 1, EntryFor(0x83, 22'048, 40'000, 0, {64, 32}));
    return image;
}

// Each stored geometry comes with the number of boot records that hold it. Two against one is
// still a disagreement: the majority does not win and the default stays. Only when they all agree
// do the boot records replace the default.
TEST(GeometryWords, NameWhatChoseAmongGenericMarkers) {
    const struct {
        const char* name;
        Stored boot;
        const char* geometry;
    } cases[] = {
        {"nothing else", {}, "Geometry: 255 heads, 63 sectors per track (the default)\n"},
        {"boot records disagreeing", Stored{{{240, 63}, 2}, {{255, 63}, 1}},
         "Geometry: 255 heads, 63 sectors per track (the default; the boot records disagree: 2 "
         "store 240/63, 1 stores 255/63)\n"},
        {"boot records agreeing", Stored{{{16, 63}, 2}},
         "Geometry: 16 heads, 63 sectors per track (stored alike in every boot record); 16/63: "
         "LBA-assisted translation of a disk of 16 sectors\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = InspectionText(InspectWith(MarkersOnly(), std::nullopt, c.boot));
        // The two lines are searched for as one string, so the line on what was inferred has to
        // follow the geometry line directly.
        EXPECT_NE(text.find(std::string(c.geometry) +
                            "Inferred: nothing; all 2 stored CHS tuples are the markers "
                            "1023/254/63 or 1023/255/63, which tools write whatever the "
                            "geometry; they fit any geometry\n"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("inferred from the table"), std::string::npos) << text;
    }
}

// The remark needs a geometry that the table, and the boot records if there are any, fit as a
// whole, and a user's choice that differs from it. Boot records of 255/63 beside a table of 64/32
// break the first condition; choosing 64/32 breaks the second, as nothing would move.
TEST(GeometryWords, SayWhatAPlanUnderTheUsersGeometryMoves) {
    const struct {
        const char* name;
        DiskGeometry user;
        Stored boot;
        const char* line; // nullptr: none
    } cases[] = {
        {"the table alone",
         {255, 63},
         {},
         "  the table fits 64/32 wholly; this plan moves it to "
         "255/63\n"},
        {"the table and its boot records",
         {255, 63},
         Stored{{{64, 32}, 2}},
         "  the table and its boot records fit 64/32 wholly; this plan moves them to 255/63\n"},
        {"boot records of another geometry", {255, 63}, Stored{{{255, 63}, 1}}, nullptr},
        {"the table's own", {64, 32}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vexmar::Inspection inspection = InspectWith(SixtyFourHeads(), c.user, c.boot);
        const std::string plan = PlanText(inspection);
        // The word "wholly" stands for the remark in any wording, so a case without a line also
        // fails on a remark that is phrased differently.
        const bool said = plan.find("wholly") != std::string::npos;
        EXPECT_EQ(said, c.line != nullptr) << plan;
        if (c.line != nullptr) {
            EXPECT_NE(plan.find(c.line), std::string::npos) << plan;
            // The user asked: the plan is listed, and may be written.
            EXPECT_NE(plan.find("CHS at byte"), std::string::npos) << plan;
            EXPECT_TRUE(vexmar::MayWritePlan(inspection, vexmar::PlanRepair(inspection)));
        }
        // The JSON has to agree with the plan's text: it names the geometry exactly when the
        // remark is made, and is null otherwise.
        const std::string json = JsonText(inspection);
        EXPECT_NE(json.find(c.line != nullptr ? "\"whole_fit\": [64, 32]" : "\"whole_fit\": null"),
                  std::string::npos)
            << json;
    }
}

TEST(GeometryWords, AnUnsettledGeometryNamesTheCandidatesInsteadOfAPlan) {
    // One tuple of 16/63, one of 255/63, neither broken: nothing settles which is wrong.
    TestImage image(65536);
    // The first tuple is head 0, sector 33, cylinder 2, which under 16/63 is 2 * 16 * 63 + 32 =
    // 2048, the entry's start; under 255/63 that start would be cylinder 0, head 32. The last
    // tuple is made for 2048 + 40960 - 1 = 43007 under 255/63 and has head 172, which a disk of 16
    // heads cannot have.
    image.Set(
        0, 0,
        {0, {0x00, 0x21, 0x02}, 0x83, vexmar::testing::ChsFor(43007, {255, 63}), 2048, 40960});
    const vexmar::Inspection inspection = InspectWith(image, std::nullopt);
    // The repair itself does have changes to offer. This makes sure that the text below holds them
    // back for want of certainty, and not because there was nothing to plan.
    ASSERT_FALSE(vexmar::PlanRepair(inspection).empty());
    const std::string plan = PlanText(inspection);
    EXPECT_EQ(plan.find("CHS at byte"), std::string::npos) << plan;
    EXPECT_NE(plan.find("  no CHS field planned: the geometry 255/63 is not certain enough to "
                        "write on (the table's best candidates, "),
              std::string::npos)
        << plan;
    EXPECT_NE(plan.find("; 1 field disagrees with it; --heads and --sectors name the disk's "
                        "geometry and settle which fields are wrong\n"),
              std::string::npos)
        << plan;
}

TEST(GeometryJson, SaysWhatTheGeometryRestsOn) {
    // The same disagreement as in the text report's case: the JSON lists both geometries in the
    // order given, with their counts, next to the default that was used.
    const std::string markers =
        JsonText(InspectWith(MarkersOnly(), std::nullopt, Stored{{{240, 63}, 2}, {{255, 63}, 1}}));
    for (const char* key : {
             "\"source\": \"default\"",
             "\"warrants_writing\": false",
             "\"generic_markers_only\": true",
             "\"boot_geometries\": [{\"heads\": 240, \"sectors\": 63, \"records\": 2}, "
             "{\"heads\": 255, \"sectors\": 63, \"records\": 1}]",
             "\"boot_records_disagree\": true",
         }) {
        EXPECT_NE(markers.find(key), std::string::npos) << key << "\n" << markers.substr(0, 600);
    }
    const std::string table = JsonText(InspectWith(SixtyFourHeads(), std::nullopt));
    for (const char* key : {
             "\"source\": \"table\"",
             "\"warrants_writing\": true",
             "\"generic_markers_only\": false",
             "\"boot_geometries\": []",
             "\"boot_records_disagree\": false",
         }) {
        EXPECT_NE(table.find(key), std::string::npos) << key << "\n" << table.substr(0, 600);
    }

    // A hybrid MBR is never written, however well its tuples settle the geometry.
    TestImage hybrid(16);
    hybrid.Set(0, 0, EntryFor(0xEE, 1, 2047)).Set(0, 1, EntryFor(0x83, 2048, 100'000));
    const vexmar::Inspection inspection = InspectWith(hybrid, std::nullopt);
    // Without this label the last check would prove little: the geometry alone does warrant
    // writing here, so the false in the JSON has to come from the kind of table.
    ASSERT_EQ(inspection.table.label, vexmar::Label::Hybrid);
    EXPECT_TRUE(inspection.geometry.WarrantsWriting());
    EXPECT_NE(JsonText(inspection).find("\"warrants_writing\": false"), std::string::npos);
}

} // namespace
