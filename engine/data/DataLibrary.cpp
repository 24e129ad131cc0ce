/*
 * Resolves asset names and paths against one data root and loads object templates from JSON, with
 * error lines that tell where a template was asked for. The state is process-wide: gRoot must be
 * set before a template or asset can be found, and gReading is a stack of the templates being
 * read. LoadTemplateAt leaves the place of use in gNextUse and goes through AssetRegistry;
 * LoadTemplate picks it up, pushes a Reading and parses the file, which can lead back here for
 * nested templates. IsLoading, CycleText and UseChain read that stack to detect cycles and explain
 * errors.
 */
#include "engine/data/DataLibrary.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/DataReader.h"
#include "engine/data/JsonTemplate.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/reflect/AssetRegistry.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct Reading {
    std::string name;
    std::string usedAt;  // "<file>: <JSON path>" of the use that asked for it; empty for a direct load
};

fs::path gRoot;
std::vector<Reading> gReading;  // innermost last
// Set by LoadTemplateAt for the loader call it makes; empty once the loader has taken it.
std::string gNextUse;
}  // namespace

const char* DataLibrary::kTemplateNameRule = "letters, digits, '_', '-', ' ' and '.' only, not \"..\"";

void DataLibrary::SetRoot(const fs::path& dataRoot) {
    std::error_code ec;
    fs::path abs = fs::absolute(dataRoot, ec);
    gRoot = (ec ? dataRoot : abs).lexically_normal();
}

const fs::path& DataLibrary::root() {
    return gRoot;
}

std::string DataLibrary::DisplayName(const fs::path& file) {
    if (gRoot.empty()) return file.string();
    std::error_code ec;
    fs::path abs = fs::absolute(file, ec);
    if (ec) return file.string();
    fs::path rel = abs.lexically_normal().lexically_relative(gRoot);
    // Outside the root the relative path starts with "..", and it is empty when none exists, as
    // between two drives. With root /d, /d/prefabs/a.json gives prefabs/a.json but /e/a.json stays
    // as given.
    if (rel.empty() || *rel.begin() == "..") return file.string();
    return rel.generic_string();
}

fs::path DataLibrary::Locate(const fs::path& file) {
    if (gRoot.empty() || !file.is_relative()) return file;
    std::error_code ec;
    fs::path under = gRoot / file;
    return fs::exists(under, ec) ? under : file;
}

bool DataLibrary::IsSafeTemplateName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.find("..") != std::string::npos) return false;
    // Plain ASCII ranges keep the answer independent of the locale; the bytes of a multi-byte
    // UTF-8 character are refused.
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == ' ' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool DataLibrary::FindAssetFile(const std::string& what, const std::string& name, const fs::path& relative,
                                fs::path& file, std::string& error) {
    if (!IsSafeTemplateName(name)) {
        error = "bad " + what + " name '" + name + "' (" + kTemplateNameRule + ")";
        return false;
    }
    if (gRoot.empty()) {
        error = "no " + what + " '" + name + "': the data folder is not set";
        return false;
    }
    file = gRoot / relative;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no " + what + " '" + name + "' (" + DisplayName(file) + " does not exist)";
        return false;
    }
    return true;
}

std::shared_ptr<const void> DataLibrary::LoadTemplate(const std::string& name, std::string& error) {
    // Taken before anything can fail or nest: the emptied gNextUse tells LoadTemplateAt that the
    // loader ran, and a template loaded during this one cannot inherit the place.
    const std::string usedAt = std::exchange(gNextUse, std::string());
    auto fail = [&](const std::string& what) -> std::shared_ptr<const void> {
        error = (usedAt.empty() ? std::string() : usedAt + ": ") + what + UseChain();
        return nullptr;
    };
    if (!IsSafeTemplateName(name))
        return fail("bad template name '" + name + "' (" + kTemplateNameRule + ")");
    if (IsLoading(name)) return fail("template cycle " + CycleText(name));
    if (gRoot.empty()) return fail("no template '" + name + "': the data folder is not set");
    const fs::path file = gRoot / "prefabs" / (name + ".json");
    const std::string display = DisplayName(file);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return fail("no template '" + name + "' (" + display + " does not exist)");

    gReading.push_back({name, usedAt});
    // Pops on every way out, failures included. The entry stays until the trial build below is
    // over, so its errors still name this template.
    struct Pop {
        ~Pop() { gReading.pop_back(); }
    } pop;
    ObjectDesc root;
    if (!DataReader::ReadTemplate(file, root, error)) return nullptr;  // a complete line already
    auto made = std::make_shared<const JsonTemplate>(name, display, std::move(root));
    // Without a current World the trial build is skipped, and a template that parses is accepted
    // as it is.
    if (World* world = World::Current()) {
        ObjectBuilder trial(*world, ObjectBuilder::Mode::Trial);
        std::string why;
        GameObject* copy = trial.BuildTemplate(*made, why);
        if (!copy) {
            error = why + UseChain();
            return nullptr;
        }
        world->DiscardStaged(copy);
    }
    // Stored as the TemplateSource it is, which is what Template::FromAsset reads back.
    std::shared_ptr<const TemplateSource> source = made;
    return source;
}

AssetValue DataLibrary::LoadTemplateAt(const std::string& name, const std::string& usedAt,
                                       std::string& error) {
    gNextUse = usedAt;
    AssetValue asset = AssetRegistry::Load("Template", name, error);
    // Still set: our loader never ran (none is installed), so the message does not say where yet.
    if (!asset.data && !gNextUse.empty()) error = usedAt + ": " + error;
    // A cached template leaves gNextUse set because the loader does not run; clearing it keeps
    // this place out of a later direct load's messages.
    gNextUse.clear();
    return asset;
}

bool DataLibrary::IsLoading(const std::string& name) {
    for (const Reading& r : gReading)
        if (r.name == name) return true;
    return false;
}

std::string DataLibrary::CycleText(const std::string& name) {
    std::string text;
    bool in = false;
    // Entries before the first match led to the cycle but are not part of it: with X, A, B being
    // read, a use of A gives "A -> B -> A".
    for (const Reading& r : gReading) {
        in = in || r.name == name;
        if (in) text += r.name + " -> ";
    }
    return text + name;
}

std::string DataLibrary::UseChain() {
    std::string text;
    for (auto it = gReading.rbegin(); it != gReading.rend(); ++it) {
        if (it->usedAt.empty()) continue;
        text += (text.empty() ? " (" : "; ") + it->name + " used at " + it->usedAt;
    }
    return text.empty() ? text : text + ")";
}

}  // namespace engine
