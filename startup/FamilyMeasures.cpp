#include "FamilyMeasures.h"

#include "LoadedLibrary.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fontconfig's functions, looked up in the fontconfig that Qt's GUI library has loaded already
// (LoadedLibrary.h).
struct Fontconfig {
    // Each type is taken from fontconfig's own declaration, so a call through the table is checked
    // by the compiler like a direct one.
    decltype(&FcPatternCreate) patternCreate;
    decltype(&FcPatternDestroy) patternDestroy;
    decltype(&FcPatternAdd) patternAdd;
    decltype(&FcPatternAddWeak) patternAddWeak;
    decltype(&FcPatternAddInteger) patternAddInteger;
    decltype(&FcPatternGetString) patternGetString;
    decltype(&FcPatternGetInteger) patternGetInteger;
    decltype(&FcPatternGetBool) patternGetBool;
    decltype(&FcConfigSubstitute) configSubstitute;
    decltype(&FcDefaultSubstitute) defaultSubstitute;
    decltype(&FcFontSort) fontSort;
    decltype(&FcFontList) fontList;
    decltype(&FcFontSetDestroy) fontSetDestroy;
    decltype(&FcObjectSetCreate) objectSetCreate;
    decltype(&FcObjectSetAdd) objectSetAdd;
    decltype(&FcObjectSetDestroy) objectSetDestroy;
};

// All or nothing: one missing function gives no table at all, so the code that holds a table calls
// through it without testing the pointers.
std::optional<Fontconfig> FindFontconfig() {
    void* library = LoadedLibrary("libfontconfig.so.1");
    Fontconfig fc{};
    if (library == nullptr || !FindFunction(library, "FcPatternCreate", fc.patternCreate) ||
        !FindFunction(library, "FcPatternDestroy", fc.patternDestroy) ||
        !FindFunction(library, "FcPatternAdd", fc.patternAdd) ||
        !FindFunction(library, "FcPatternAddWeak", fc.patternAddWeak) ||
        !FindFunction(library, "FcPatternAddInteger", fc.patternAddInteger) ||
        !FindFunction(library, "FcPatternGetString", fc.patternGetString) ||
        !FindFunction(library, "FcPatternGetInteger", fc.patternGetInteger) ||
        !FindFunction(library, "FcPatternGetBool", fc.patternGetBool) ||
        !FindFunction(library, "FcConfigSubstitute", fc.configSubstitute) ||
        !FindFunction(library, "FcDefaultSubstitute", fc.defaultSubstitute) ||
        !FindFunction(library, "FcFontSort", fc.fontSort) ||
        !FindFunction(library, "FcFontList", fc.fontList) ||
        !FindFunction(library, "FcFontSetDestroy", fc.fontSetDestroy) ||
        !FindFunction(library, "FcObjectSetCreate", fc.objectSetCreate) ||
        !FindFunction(library, "FcObjectSetAdd", fc.objectSetAdd) ||
        !FindFunction(library, "FcObjectSetDestroy", fc.objectSetDestroy)) {
        return std::nullopt;
    }
    return fc;
}

// Fontconfig's objects, destroyed at the end of their scope by its function for each.
template <typename Object> using Owned = std::unique_ptr<Object, void (*)(Object*)>;

// Folds only the ASCII letters: "DejaVu Sans" equals "dejavu sans", while spaces count and bytes
// of accented letters must match exactly. Names of different length are never equal, since both
// ends are passed to the comparison.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The value only points into `storage`, which must therefore stay alive and unchanged until
// fontconfig has taken its copy in the add call. Two values in use at once need a storage each.
FcValue StringValue(std::string_view text, std::string& storage) {
    storage.assign(text);
    FcValue value{};
    value.type = FcTypeString;
    value.u.s = reinterpret_cast<const FcChar8*>(storage.c_str());
    return value;
}

// `index` is kept as fontconfig gives it: the face's number within the file in the lower 16 bits,
// a named instance in the upper ones.
struct FaceFile {
    std::string file;
    int index;
    bool variable;
};

// A file mapped for reading, unmapped at the end of its scope.
class MappedFile {
public:
    // Any failure leaves the bytes empty instead of being reported; the measuring then gets an
    // empty span and yields no measures.
    explicit MappedFile(const std::string& path) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            return;
        }
        struct stat status {};
        // An empty file is passed over here because a mapping of length zero is an error.
        if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                                MAP_PRIVATE, descriptor, 0);
            if (mapped != MAP_FAILED) {
                bytes_ = {static_cast<const unsigned char*>(mapped),
                          static_cast<std::size_t>(status.st_size)};
            }
        }
        // The mapping outlives the descriptor, so this is right whether or not the mapping
        // succeeded.
        close(descriptor);
    }
    ~MappedFile() {
        if (!bytes_.empty()) {
            munmap(const_cast<unsigned char*>(bytes_.data()), bytes_.size());
        }
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const unsigned char> Bytes() const { return bytes_; }

private:
    std::span<const unsigned char> bytes_;
};

class Resolver {
public:
    explicit Resolver(const Fontconfig& fc)
        : fc_(fc) {}

    // No answer at all means that the family could not be told; an answer without measures means
    // that the name is known but no single face could be measured.
    std::optional<MeasuredFamily> Resolve(const FamilyRequest& request, int pixelSize,
                                          std::span<const std::string_view> texts) const {
        std::optional<FaceFile> face;
        std::string family;
        if (!Faces(request.family, family, face)) {
            if (!request.substituted) {
                return std::nullopt;
            }
            const std::optional<std::string> fallback = FirstFallback(request);
            if (!fallback || !Faces(*fallback, family, face)) {
                return std::nullopt;
            }
        }
        if (family.empty()) {
            return std::nullopt;
        }
        MeasuredFamily measured{family, std::nullopt};
        // A variable font's named instance (the index's upper half) has metrics of its own.
        if (face && !face->variable && (face->index >> 16) == 0) {
            const MappedFile file(face->file);
            // The test above leaves only indexes from 0 to 65535 (65536 is instance 1 of face 0,
            // and a negative one stays nonzero when shifted), so the cast keeps the value.
            measured.measures =
                MeasureTexts(file.Bytes(), static_cast<unsigned>(face->index), pixelSize, texts);
        }
        return measured;
    }

private:
    // Whether fontconfig lists faces whose first family is `name`; if so, the family's name as
    // it spells it (empty where several foundries make it: Qt names it with its foundry then)
    // and its upright face nearest regular weight and normal width, if that is one face alone.
    bool Faces(std::string_view name, std::string& family, std::optional<FaceFile>& face) const {
        std::string storage;
        // Both objects are made before either is tested: an owner holding null does not call its
        // destroy function.
        const Owned<FcPattern> pattern(fc_.patternCreate(), fc_.patternDestroy);
        const Owned<FcObjectSet> objects(fc_.objectSetCreate(), fc_.objectSetDestroy);
        if (pattern == nullptr || objects == nullptr) {
            return false;
        }
        fc_.patternAdd(pattern.get(), FC_FAMILY, StringValue(name, storage), FcTrue);
        // The listed patterns carry only the properties named here, so one that is read below must
        // be in this list too.
        for (const char* object : {FC_FAMILY, FC_FOUNDRY, FC_FILE, FC_INDEX, FC_SLANT, FC_WEIGHT,
                                   FC_WIDTH, FC_VARIABLE}) {
            fc_.objectSetAdd(objects.get(), object);
        }
        const Owned<FcFontSet> fonts(fc_.fontList(nullptr, pattern.get(), objects.get()),
                                     fc_.fontSetDestroy);
        if (fonts == nullptr) {
            return false;
        }
        bool listed = false;
        bool oneFoundry = true;
        std::string foundry;
        struct Candidate {
            FaceFile file;
            int weightDistance;
            bool normalWidth;
        };
        std::vector<Candidate> upright;
        for (int i = 0; i < fonts->nfont; ++i) {
            const FcPattern* font = fonts->fonts[i];
            FcChar8* first = nullptr;
            // Fontconfig also lists a font for its further family names; one that has `name` only
            // as a second name is skipped.
            if (fc_.patternGetString(font, FC_FAMILY, 0, &first) != FcResultMatch ||
                !SameName(reinterpret_cast<const char*>(first), name)) {
                continue;
            }
            FcChar8* maker = nullptr;
            const std::string makerName =
                fc_.patternGetString(font, FC_FOUNDRY, 0, &maker) == FcResultMatch
                    ? reinterpret_cast<const char*>(maker)
                    : "";
            // The first match sets the spelling and the foundry that the later ones are held
            // against. This comes before the slant is tested, so an italic from another foundry
            // also makes the family ambiguous.
            if (!listed) {
                family = reinterpret_cast<const char*>(first);
                foundry = makerName;
                listed = true;
            } else if (makerName != foundry) {
                oneFoundry = false;
            }
            FcChar8* file = nullptr;
            int index = 0;
            int slant = 0;
            int weight = 0;
            int width = FC_WIDTH_NORMAL;
            FcBool variable = FcFalse;
            // A font without a file, slant or weight can't be a candidate, though its family stays
            // listed. Index, width and variability may be missing and then keep the defaults
            // above.
            if (fc_.patternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
                fc_.patternGetInteger(font, FC_SLANT, 0, &slant) != FcResultMatch ||
                fc_.patternGetInteger(font, FC_WEIGHT, 0, &weight) != FcResultMatch ||
                slant != FC_SLANT_ROMAN) {
                continue;
            }
            fc_.patternGetInteger(font, FC_INDEX, 0, &index);
            fc_.patternGetInteger(font, FC_WIDTH, 0, &width);
            fc_.patternGetBool(font, FC_VARIABLE, 0, &variable);
            upright.push_back({{reinterpret_cast<const char*>(file), index, variable == FcTrue},
                               std::abs(weight - FC_WEIGHT_REGULAR),
                               width == FC_WIDTH_NORMAL});
        }
        if (!oneFoundry) {
            family.clear();
        }
        face.reset();
        if (listed && !upright.empty()) {
            // Weight decides first and normal width only breaks a tie: at distances 0 and 20 the
            // first wins whatever its width, at 0 and 0 the one of normal width does.
            const auto nearer = [](const Candidate& a, const Candidate& b) {
                return a.weightDistance != b.weightDistance ? a.weightDistance < b.weightDistance
                                                            : a.normalWidth && !b.normalWidth;
            };
            std::sort(upright.begin(), upright.end(), nearer);
            // After sorting, comparing the first two is enough. If neither is nearer, as with two
            // regular faces of normal width, the choice is open and no face is given.
            if (upright.size() == 1 || nearer(upright[0], upright[1])) {
                face = upright[0].file;
            }
        }
        return listed;
    }

    // The first family that Qt's fontconfig database takes in place of one it does not have: the
    // first of fontconfig's sorted fonts for the request, as Qt asks for them, other than the
    // family itself.
    std::optional<std::string> FirstFallback(const FamilyRequest& request) const {
        std::string familyStorage;
        std::string genericStorage;
        // `defaults` stays empty but for fontconfig's defaults and serves only to read the
        // language from. It owns the language string, so it must live until that is added to
        // `pattern`.
        const Owned<FcPattern> pattern(fc_.patternCreate(), fc_.patternDestroy);
        const Owned<FcPattern> defaults(fc_.patternCreate(), fc_.patternDestroy);
        if (pattern == nullptr || defaults == nullptr) {
            return std::nullopt;
        }
        fc_.patternAdd(pattern.get(), FC_FAMILY, StringValue(request.family, familyStorage),
                       FcTrue);
        fc_.patternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
        // The desktop's language, as fontconfig's defaults give it.
        fc_.defaultSubstitute(defaults.get());
        FcValue language{};
        FcChar8* languageName = nullptr;
        if (fc_.patternGetString(defaults.get(), FC_LANG, 0, &languageName) == FcResultMatch) {
            language.type = FcTypeString;
            language.u.s = languageName;
            fc_.patternAdd(pattern.get(), FC_LANG, language, FcTrue);
        }
        if (!request.generic.empty()) {
            // Bound weakly, the generic family counts for less in the sort than the requested
            // name, which is bound strongly.
            fc_.patternAddWeak(pattern.get(), FC_FAMILY,
                               StringValue(request.generic, genericStorage), FcTrue);
        }
        // The configuration's rules run first, on what the request itself holds; the defaults then
        // fill in only what is still missing. Sorting expects both to be done.
        fc_.configSubstitute(nullptr, pattern.get(), FcMatchPattern);
        fc_.defaultSubstitute(pattern.get());
        FcResult result = FcResultMatch;
        // Untrimmed, the list also keeps fonts that add no characters to those before them.
        const Owned<FcFontSet> fonts(
            fc_.fontSort(nullptr, pattern.get(), FcFalse, nullptr, &result), fc_.fontSetDestroy);
        if (fonts == nullptr) {
            return std::nullopt;
        }
        std::optional<std::string> fallback;
        for (int i = 0; i < fonts->nfont && !fallback; ++i) {
            FcChar8* family = nullptr;
            // Rules or a partial match can put the requested family itself in the list, so it is
            // passed over. The name is copied, as the string goes with the font set.
            if (fc_.patternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
                !SameName(reinterpret_cast<const char*>(family), request.family)) {
                fallback = reinterpret_cast<const char*>(family);
            }
        }
        return fallback;
    }

    // Borrowed: the table must outlive the resolver.
    const Fontconfig& fc_;
};

} // namespace

std::vector<std::optional<MeasuredFamily>>
MeasureFamilies(std::span<const FamilyRequest> requests, int pixelSize,
                std::span<const std::string_view> texts) {
    // Every slot starts empty, so returning early still gives one answer for each request.
    std::vector<std::optional<MeasuredFamily>> measured(requests.size());
    const std::optional<Fontconfig> fontconfig = FindFontconfig();
    if (!fontconfig) {
        return measured;
    }
    const Resolver resolver(*fontconfig);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        measured[i] = resolver.Resolve(requests[i], pixelSize, texts);
    }
    return measured;
}
