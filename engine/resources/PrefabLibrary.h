#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Result.h"
#include "engine/core/Runtime.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The prefab templates of one runtime, by document path. A prefab document is read and checked
// once; every instance is a copy of the same template. While a document is being built its path is
// on a stack, so a prefab that contains itself (directly or through others) is refused.
class PrefabLibrary final : public RuntimeModule {
public:
    static constexpr int kMaxNesting = 32;

    static PrefabLibrary& Current() { return Runtime::Current().Module<PrefabLibrary>(); }

    // The shared template of a prefab document ("prefabs/Runner" or "prefabs/Runner.json"),
    // built on first use and kept until the runtime ends or Clear.
    Result<const Prefab*> Get(std::string_view path);
    // A new template from the document, owned by the caller (nested instances use the shared ones).
    Result<std::unique_ptr<Prefab>> Load(std::string_view path);
    // A new template from document text; `sourceName` names it in errors.
    Result<std::unique_ptr<Prefab>> LoadFromText(std::string_view text, std::string_view sourceName);

    bool Contains(std::string_view path) const;
    std::size_t size() const { return cache_.size(); }
    // Forgets the shared templates (instances already made are independent copies).
    void Clear() { cache_.clear(); }

private:
    struct Located {
        std::string relative;  // as documents and messages name it: "prefabs/Runner.json"
        std::string key;       // the full path, so two spellings of one file share a template
    };
    static Result<Located> Locate(std::string_view path);
    Result<std::unique_ptr<Prefab>> Build(const Located& where);
    Result<std::unique_ptr<Prefab>> BuildText(std::string_view text, const std::string& source, const std::string& key);

    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> cache_;
    std::vector<Located> building_;  // outermost first
};

// A document path as data writes it, checked and normalised: relative to the data root, inside
// it, with ".json" added when it has no extension. "prefabs/./Runner" gives "prefabs/Runner.json".
Result<std::string> NormaliseDocumentPath(std::string_view path);

}  // namespace engine
