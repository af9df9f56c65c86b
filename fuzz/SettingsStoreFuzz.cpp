// Two harnesses for the settings store, chosen by the first byte of the input.
//  even: the rest is a settings database file. Opening it must give a persistent store (a bad
//        file is moved aside and replaced, never fatal), which keeps what is written through a
//        close and reopen.
//  odd:  the rest drives the typed get/set API of an in-memory store and of an SQLite store side
//        by side (keys and values are arbitrary bytes); both must answer every call alike.
// Files live in a private folder under the temp folder (TMPDIR=/dev/shm keeps SQLite's syncs cheap).
#include "fuzz/FuzzSupport.h"

#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace engine;
namespace fs = std::filesystem;

fs::path folder;
std::unique_ptr<SqliteSettingsStore> apiStore;  // opened once: the API mode only clears it

void RemoveFolder() {
    apiStore.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void OpenFile(std::string_view bytes) {
    const fs::path dir = folder / "file";
    fs::remove_all(dir);
    fs::create_directory(dir);
    const fs::path file = dir / "settings.db";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    auto store = SqliteSettingsStore::Open(file);
    fuzz::Check(store->persistent(), "any file content ends in a persistent store");
    for (const std::string& key : store->Keys()) {
        store->GetInt(key);
        store->GetFloat(key);
        store->GetString(key);
    }
    store->SetInt("fuzz.int", 7);
    store->SetString("fuzz.text", bytes.substr(0, 64));
    store.reset();
    store = SqliteSettingsStore::Open(file);
    fuzz::Check(
        store->persistent() && store->GetInt("fuzz.int") == 7 && store->GetString("fuzz.text") == bytes.substr(0, 64),
        "values written after opening survive a reopen");
}

bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void CompareApi(FuzzedDataProvider& in) {
    MemorySettingsStore memory;
    SqliteSettingsStore& sqlite = *apiStore;
    sqlite.DeleteAll();
    for (int i = 0; i < 64 && in.remaining_bytes() > 0; ++i) {
        const std::string key = in.ConsumeRandomLengthString(8);
        switch (in.ConsumeIntegralInRange(0, 9)) {
            case 0: {
                const int value = in.ConsumeIntegral<int>();
                memory.SetInt(key, value);
                sqlite.SetInt(key, value);
                break;
            }
            case 1: {
                const float value = std::bit_cast<float>(in.ConsumeIntegral<std::uint32_t>());
                memory.SetFloat(key, value);
                sqlite.SetFloat(key, value);
                break;
            }
            case 2: {
                const std::string value = in.ConsumeRandomLengthString(32);
                memory.SetString(key, value);
                sqlite.SetString(key, value);
                break;
            }
            case 3:
                fuzz::Check(memory.GetInt(key, -5) == sqlite.GetInt(key, -5), "GetInt agrees");
                break;
            case 4:
                fuzz::Check(SameFloat(memory.GetFloat(key, 0.5f), sqlite.GetFloat(key, 0.5f)), "GetFloat agrees");
                break;
            case 5:
                fuzz::Check(memory.GetString(key, "none") == sqlite.GetString(key, "none"), "GetString agrees");
                break;
            case 6:
                fuzz::Check(memory.HasKey(key) == sqlite.HasKey(key), "HasKey agrees");
                break;
            case 7:
                memory.DeleteKey(key);
                sqlite.DeleteKey(key);
                break;
            case 8:
                fuzz::Check(memory.Keys() == sqlite.Keys(), "Keys agree");
                break;
            default:
                memory.DeleteAll();
                sqlite.DeleteAll();
                break;
        }
    }
    fuzz::Check(memory.Keys() == sqlite.Keys(), "Keys agree at the end");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    std::string pattern = (fs::temp_directory_path() / "parkour-settings-fuzz-XXXXXX").string();
    fuzz::Check(mkdtemp(pattern.data()) != nullptr, "a private temp folder");
    folder = pattern;
    std::atexit(RemoveFolder);
    fuzz::OnFailure() = RemoveFolder;
    apiStore = SqliteSettingsStore::Open(folder / "api.db");
    fuzz::Check(apiStore->persistent(), "the API store opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        OpenFile(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } else {
        FuzzedDataProvider in(data + 1, size - 1);
        CompareApi(in);
    }
    return 0;
}
