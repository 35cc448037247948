#include "FamilyMeasures.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fontconfig's functions, looked up in the fontconfig that Qt's GUI library has loaded already,
// for the reason FontconfigWarmUp.cpp gives.
struct Fontconfig {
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

template <typename Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<Fontconfig> FindFontconfig() {
    void* library = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    Fontconfig fc{};
    if (library == nullptr || !Find(library, "FcPatternCreate", fc.patternCreate) ||
        !Find(library, "FcPatternDestroy", fc.patternDestroy) ||
        !Find(library, "FcPatternAdd", fc.patternAdd) ||
        !Find(library, "FcPatternAddWeak", fc.patternAddWeak) ||
        !Find(library, "FcPatternAddInteger", fc.patternAddInteger) ||
        !Find(library, "FcPatternGetString", fc.patternGetString) ||
        !Find(library, "FcPatternGetInteger", fc.patternGetInteger) ||
        !Find(library, "FcPatternGetBool", fc.patternGetBool) ||
        !Find(library, "FcConfigSubstitute", fc.configSubstitute) ||
        !Find(library, "FcDefaultSubstitute", fc.defaultSubstitute) ||
        !Find(library, "FcFontSort", fc.fontSort) || !Find(library, "FcFontList", fc.fontList) ||
        !Find(library, "FcFontSetDestroy", fc.fontSetDestroy) ||
        !Find(library, "FcObjectSetCreate", fc.objectSetCreate) ||
        !Find(library, "FcObjectSetAdd", fc.objectSetAdd) ||
        !Find(library, "FcObjectSetDestroy", fc.objectSetDestroy)) {
        return std::nullopt;
    }
    return fc;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

FcValue StringValue(std::string_view text, std::string& storage) {
    storage.assign(text);
    FcValue value{};
    value.type = FcTypeString;
    value.u.s = reinterpret_cast<const FcChar8*>(storage.c_str());
    return value;
}

struct FaceFile {
    std::string file;
    int index;
    bool variable;
};

// A file mapped for reading, unmapped at the end of its scope.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            return;
        }
        struct stat status {};
        if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                                MAP_PRIVATE, descriptor, 0);
            if (mapped != MAP_FAILED) {
                bytes_ = {static_cast<const unsigned char*>(mapped),
                          static_cast<std::size_t>(status.st_size)};
            }
        }
        close(descriptor);
    }
    ~MappedFile() {
        if (!bytes_.empty()) {
            munmap(const_cast<unsigned char*>(bytes_.data()), bytes_.size());
        }
    }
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
        FcPattern* pattern = fc_.patternCreate();
        FcObjectSet* objects = fc_.objectSetCreate();
        if (pattern == nullptr || objects == nullptr) {
            if (pattern != nullptr) {
                fc_.patternDestroy(pattern);
            }
            if (objects != nullptr) {
                fc_.objectSetDestroy(objects);
            }
            return false;
        }
        fc_.patternAdd(pattern, FC_FAMILY, StringValue(name, storage), FcTrue);
        for (const char* object : {FC_FAMILY, FC_FOUNDRY, FC_FILE, FC_INDEX, FC_SLANT, FC_WEIGHT,
                                   FC_WIDTH, FC_VARIABLE}) {
            fc_.objectSetAdd(objects, object);
        }
        FcFontSet* fonts = fc_.fontList(nullptr, pattern, objects);
        fc_.objectSetDestroy(objects);
        fc_.patternDestroy(pattern);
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
            if (fc_.patternGetString(font, FC_FAMILY, 0, &first) != FcResultMatch ||
                !SameName(reinterpret_cast<const char*>(first), name)) {
                continue;
            }
            FcChar8* maker = nullptr;
            const std::string makerName =
                fc_.patternGetString(font, FC_FOUNDRY, 0, &maker) == FcResultMatch
                    ? reinterpret_cast<const char*>(maker)
                    : "";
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
        fc_.fontSetDestroy(fonts);
        if (!oneFoundry) {
            family.clear();
        }
        face.reset();
        if (listed && !upright.empty()) {
            const auto nearer = [](const Candidate& a, const Candidate& b) {
                return a.weightDistance != b.weightDistance ? a.weightDistance < b.weightDistance
                                                            : a.normalWidth && !b.normalWidth;
            };
            std::sort(upright.begin(), upright.end(), nearer);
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
        FcPattern* pattern = fc_.patternCreate();
        FcPattern* defaults = fc_.patternCreate();
        if (pattern == nullptr || defaults == nullptr) {
            if (pattern != nullptr) {
                fc_.patternDestroy(pattern);
            }
            if (defaults != nullptr) {
                fc_.patternDestroy(defaults);
            }
            return std::nullopt;
        }
        fc_.patternAdd(pattern, FC_FAMILY, StringValue(request.family, familyStorage), FcTrue);
        fc_.patternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // The desktop's language, as fontconfig's defaults give it.
        fc_.defaultSubstitute(defaults);
        FcValue language{};
        FcChar8* languageName = nullptr;
        if (fc_.patternGetString(defaults, FC_LANG, 0, &languageName) == FcResultMatch) {
            language.type = FcTypeString;
            language.u.s = languageName;
            fc_.patternAdd(pattern, FC_LANG, language, FcTrue);
        }
        fc_.patternDestroy(defaults);
        if (!request.generic.empty()) {
            fc_.patternAddWeak(pattern, FC_FAMILY, StringValue(request.generic, genericStorage),
                               FcTrue);
        }
        fc_.configSubstitute(nullptr, pattern, FcMatchPattern);
        fc_.defaultSubstitute(pattern);
        FcResult result = FcResultMatch;
        FcFontSet* fonts = fc_.fontSort(nullptr, pattern, FcFalse, nullptr, &result);
        fc_.patternDestroy(pattern);
        if (fonts == nullptr) {
            return std::nullopt;
        }
        std::optional<std::string> fallback;
        for (int i = 0; i < fonts->nfont && !fallback; ++i) {
            FcChar8* family = nullptr;
            if (fc_.patternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch &&
                !SameName(reinterpret_cast<const char*>(family), request.family)) {
                fallback = reinterpret_cast<const char*>(family);
            }
        }
        fc_.fontSetDestroy(fonts);
        return fallback;
    }

    const Fontconfig& fc_;
};

} // namespace

std::vector<std::optional<MeasuredFamily>>
MeasureFamilies(std::span<const FamilyRequest> requests, int pixelSize,
                std::span<const std::string_view> texts) {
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
