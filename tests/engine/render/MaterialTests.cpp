/*
 * Checks who sees a change to a material, how renderer bounds follow a transform, and how a
 * library reads materials from JSON. Several renderers may hold one material through a shared_ptr;
 * asking a renderer for material() swaps in a private copy, while sharedMaterial() reads whichever
 * one is current. Materials can also be given by name, and the renderer then takes them from
 * MaterialLibrary::Current(), so the library is filled first. The loading tests use local
 * libraries and go through LoadText.
 */
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Json.h"
#include "engine/resources/JsonFields.h"
#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing_support::Near;

namespace {

MeshRenderer* MakeRenderer(const char* name, std::shared_ptr<Material> material) {
    auto* renderer = GameObject::Create(name)->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// Folds both stages into one Status: a syntax error returns before the library is touched,
// otherwise LoadJson gives its verdict. Both get the same source name, so either kind of message
// starts with materials.json.
Status LoadText(MaterialLibrary& library, const char* text) {
    auto json = ParseJson(text, "materials.json");
    if (!json) return json.error();
    return library.LoadJson(*json, JsonContext("materials.json"));
}

}  // namespace

TEST(Material, PropertiesByNameWithDefaultsForMissingOnes) {
    Material material("Background");
    EXPECT_EQ(material.color(), Color::white());
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_FALSE(material.HasProperty("_GradientTopColor"));
    // A colour that was never set reads as clear, so a caller that must tell unset from clear asks
    // HasProperty first.
    EXPECT_EQ(material.GetColor("_GradientTopColor"), Color::clear());
    material.SetColor("_GradientTopColor", Color::red());
    material.SetMainTexture("tiles");
    material.SetMainTextureOffset({0.25f, 0.5f});
    EXPECT_EQ(material.GetColor("_GradientTopColor"), Color::red());
    EXPECT_EQ(material.GetTexture("_MainTex"), "tiles");
    EXPECT_EQ(material.GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
    EXPECT_EQ(material.mainTextureScale(), Vector2::one());
}

TEST(Renderer, SharedMaterialChangesShowOnEveryRendererAndOwnCopiesOnlyOnOne) {
    Runtime runtime;
    auto ground = std::make_shared<Material>("Ground");
    MeshRenderer* a = MakeRenderer("a", ground);
    MeshRenderer* b = MakeRenderer("b", ground);

    ground->SetColor(Color::green());
    EXPECT_EQ(b->sharedMaterial()->color(), Color::green());

    // The first material() call copies Ground and makes the copy this renderer's current material.
    // From here a and b no longer share, so the blue and the offset set below stay off ground and
    // b.
    const std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, ground);
    EXPECT_EQ(own->name(), "Ground (Instance)");
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial(), own) << "after the copy both read it";
    own->SetMainTextureOffset({0.1f, 0.1f});
    own->SetColor(Color::blue());
    EXPECT_EQ(ground->mainTextureOffset(), Vector2::zero());
    EXPECT_EQ(ground->color(), Color::green());
    EXPECT_EQ(b->sharedMaterial(), ground);

    a->SetSharedMaterial(ground);
    EXPECT_FALSE(a->HasOwnMaterial());
    EXPECT_NE(a->material(), ground) << "a fresh copy after the shared one was given back";
}

TEST(Renderer, CopiesShareTheMaterialsUntilTheyAskForTheirOwn) {
    Runtime runtime;
    auto coin = std::make_shared<Material>("Coin");
    MeshRenderer* original = MakeRenderer("coin", coin);
    original->material()->SetColor(Color::yellow());
    MeshRenderer* copy = Instantiate(*original);
    // Instantiate hands over the material the original shows now, its own copy, and not coin
    // itself. The new renderer does not own it, so its material() call makes a further copy: the
    // three end up yellow, red and white.
    EXPECT_EQ(copy->sharedMaterial(), original->sharedMaterial());
    EXPECT_FALSE(copy->HasOwnMaterial());
    copy->material()->SetColor(Color::red());
    EXPECT_EQ(original->sharedMaterial()->color(), Color::yellow());
    EXPECT_EQ(coin->color(), Color::white());
}

TEST(Renderer, NamedMaterialsComeFromTheLibrary) {
    Runtime runtime;
    LogCapture log;
    MaterialLibrary& library = MaterialLibrary::Current();
    Material side("Side");
    side.SetColor(Color::gray());
    library.Add(side);
    GameObject* object = GameObject::Create("wall");
    MeshRenderer* first;
    MeshRenderer* second;
    {
        DeferredActivation defer;  // as a loader sets fields before Awake
        first = object->AddComponent<MeshRenderer>();
        first->materialNames = {"Side", "Undefined"};
        second = GameObject::Create("other")->AddComponent<MeshRenderer>();
        second->materialNames = {"Side"};
    }
    // Leaving the block ends the deferral, and the names have become materials. Undefined has no
    // entry, so it is logged and a white material is put into the library under that name, which
    // keeps the list at two entries.
    ASSERT_EQ(first->sharedMaterials().size(), 2u);
    EXPECT_EQ(first->sharedMaterial(), library.Find("Side"));
    EXPECT_EQ(first->sharedMaterial(), second->sharedMaterial());
    EXPECT_EQ(first->sharedMaterials()[1]->color(), Color::white());
    EXPECT_TRUE(log.Contains("'Undefined'"));
    EXPECT_EQ(first->sharedMaterials()[1], library.Find("Undefined")) << "made once, shared after";
}

TEST(Renderer, BoundsFollowTheTransform) {
    Runtime runtime;
    auto* renderer = GameObject::Create("box")->AddComponent<MeshRenderer>();
    renderer->boundsCenter = {0, 1, 0};
    renderer->boundsSize = {2, 2, 4};
    Transform* t = renderer->transform();
    t->SetPosition({10, 0, 0});
    t->SetEulerAngles({0, 90, 0});
    t->SetLocalScale({1, 2, 1});
    // The centre (0, 1, 0) is scaled to (0, 2, 0), stays put under a turn about y and moves by 10
    // to (10, 2, 0). The size (2, 2, 4) is scaled to (2, 4, 4), and the quarter turn swaps x and z
    // to give (4, 4, 2). The tolerance absorbs the rounding of the rotation.
    const Bounds bounds = renderer->bounds();
    EXPECT_TRUE(Near(bounds.center, {10, 2, 0}, 1e-4f));
    EXPECT_TRUE(Near(bounds.size(), {4, 4, 2}, 1e-4f)) << "turned a quarter about y, stretched along y";
}

TEST(MaterialLibrary, LoadsMaterialsFromADocument) {
    Runtime runtime;
    MaterialLibrary library;
    ASSERT_TRUE(LoadText(library, R"({"materials": [
        {"name": "Gradient", "color": "#FF0000", "mainTexture": "sky", "mainTextureOffset": [0.5, 0],
         "colors": {"_GradientTopColor": [0, 0, 1], "_BelowBottomColor": "00FF0080"},
         "floats": {"_Glossiness": 0.25}, "textures": {"_DetailTex": "noise"}},
        {"name": "Plain"}]})")
                    .ok());
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Gradient", "Plain"}));
    const auto gradient = library.Find("Gradient");
    EXPECT_EQ(gradient->color(), Color::red());
    EXPECT_EQ(gradient->mainTexture(), "sky");
    EXPECT_EQ(gradient->mainTextureOffset(), Vector2(0.5f, 0.0f));
    EXPECT_EQ(gradient->GetColor("_GradientTopColor"), Color::blue());
    // An eight-digit colour ends in its alpha: 80 in hex is 128, so about 0.502.
    EXPECT_NEAR(gradient->GetColor("_BelowBottomColor").a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(gradient->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(gradient->GetTexture("_DetailTex"), "noise");
}

TEST(MaterialLibrary, BadDocumentsNameTheEntryAndFieldAndAddNothing) {
    Runtime runtime;
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"materials": [{"name": "A"}, {"color": "#FFF"}]})",
         "materials.json: /materials/1: field 'name': required field is missing"},
        {R"({"materials": [{"name": "A", "color": "red"}]})",
         "materials.json: /materials/0: field 'color': expected a colour as RRGGBB or RRGGBBAA"},
        {R"({"materials": [{"name": "A", "colors": {"_Top": [1, "x", 0]}}]})",
         "materials.json: /materials/0/colors: field '_Top': channel 1: expected a number, got string"},
        {R"({"materials": [{"name": "A", "shine": 1}]})", "materials.json: /materials/0: field 'shine': unknown field"},
        {R"({"materials": [{"name": "A"}, {"name": "A"}]})",
         "materials.json: /materials/1: field 'name': material 'A' is defined twice"},
        {R"({"materials": [{"name": "A", "mainTextureOffset": [1]}]})",
         "materials.json: /materials/0: field 'mainTextureOffset': expected an array of 2 numbers"},
        {R"({"material": []})", "materials.json: field 'material': unknown field"},
    };
    // Each case gets a fresh library, since Names() must be empty afterwards. Where A is defined
    // twice the first entry is good, yet it is not kept either: a document goes in as a whole or
    // not at all.
    for (const auto& c : cases) {
        MaterialLibrary library;
        const Status status = LoadText(library, c.text);
        ASSERT_FALSE(status.ok()) << c.text;
        EXPECT_EQ(status.error().message, c.message);
        EXPECT_TRUE(library.Names().empty()) << c.text;
    }
}
