/*
 * Covers copying objects, finding them and replacing them with a scene load. The Instantiate tests
 * build a small prefab whose references point both inside and outside it, then compare the copy's
 * references with the copied objects. The lookup tests search a small set of objects by type, tag,
 * name and path, with inactive objects and related types mixed in. The scene test registers two
 * builders and switches from one to the other in the middle of a frame.
 */
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Holds a single reference, a reference to its own type, a list and a plain value, all named to
// the visitor in Describe. targetSeenInAwake is left out there because Awake fills it, to show
// what target held at that moment.
class Follower : public Script {
    ENGINE_COMPONENT(Follower)
public:
    Ref<Transform> target;
    Ref<Follower> buddy;
    std::vector<Ref<GameObject>> waypoints;
    float speed = 1.0f;
    Ref<Transform> targetSeenInAwake;

    void Awake() override { targetSeenInAwake = target; }
    void Describe(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("buddy", buddy);
        v.Field("waypoints", waypoints);
        v.Field("speed", speed);
    }
};

// Derives from Behaviour and not from Script, so lookups for scripts must pass it by.
class Marker : public Behaviour {
    ENGINE_COMPONENT(Marker)
};

// Declares no type of its own, so it reports Marker's.
class UndeclaredMarker : public Marker {};

// Not a component: an unrelated interface that a component can also implement.
class Speaker {
public:
    virtual ~Speaker() = default;
};
class SpeakingMarker : public Marker, public Speaker {
    ENGINE_COMPONENT(SpeakingMarker)
};

}  // namespace

TEST(Instantiate, RemapsReferencesInsideTheCopyAndKeepsOthers) {
    Runtime runtime;
    GameObject* outside = GameObject::Create("outside");
    Prefab prefab("Runner");
    GameObject* hand = prefab.CreateChild("hand");
    auto* follower = prefab.root()->AddComponent<Follower>();
    auto* handFollower = hand->AddComponent<Follower>();
    follower->target = hand->transform();
    follower->buddy = handFollower;
    // One list with a reference into the prefab and one out of it, so the elements have to be
    // remapped one by one and not as a whole.
    follower->waypoints = {Ref<GameObject>(hand), Ref<GameObject>(outside)};
    follower->speed = 7.5f;
    // A reference from a child of the prefab to an object outside must survive the copy unchanged.
    handFollower->target = outside->transform();

    GameObject* copy = Instantiate(*prefab.root());
    auto* copied = copy->GetComponent<Follower>();
    // Found by name below the copy, so the comparisons are against the copied hand and not the
    // prefab's.
    GameObject* copiedHand = copy->transform()->Find("hand")->gameObject();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->target.get(), copiedHand->transform());
    EXPECT_EQ(copied->buddy.get(), copiedHand->GetComponent<Follower>());
    EXPECT_EQ(copied->waypoints[0].get(), copiedHand);
    EXPECT_EQ(copied->waypoints[1].get(), outside);
    EXPECT_EQ(copied->speed, 7.5f);
    EXPECT_EQ(copiedHand->GetComponent<Follower>()->target.get(), outside->transform());
    EXPECT_EQ(copied->targetSeenInAwake.get(), copiedHand->transform()) << "Awake sees remapped fields";
    EXPECT_EQ(follower->target.get(), hand->transform()) << "the original is untouched";
}

TEST(Instantiate, ComponentOverloadAndInactiveCopies) {
    Runtime runtime;
    Prefab prefab;
    GameObject* child = prefab.CreateChild("child");
    auto* follower = child->AddComponent<Follower>();
    child->SetActive(false);
    // Passing a component copies the object that holds it and returns the matching component on
    // the copy.
    Follower* copy = Instantiate(*follower);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->gameObject()->activeSelf());
    // The copy takes over the inactive state of the original, so its Awake has not run.
    EXPECT_FALSE(copy->awakened());
}

TEST(Lookups, ByTypeTagNameAndInactive) {
    Runtime runtime;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a->transform());
    GameObject* c = GameObject::Create("c");
    b->SetTag("Player");
    a->AddComponent<Marker>();
    b->AddComponent<Follower>();
    c->AddComponent<Follower>();
    c->SetActive(false);

    // Only b counts, because c is inactive; the next line includes c.
    EXPECT_EQ(FindObjectsOfType<Follower>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Follower>(true).size(), 2u);
    // b and c carry scripts; the Marker on a is no Script and is not counted.
    EXPECT_EQ(FindObjectsOfType<Script>(true).size(), 2u) << "base types match too";
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(GameObject::Find("b"), b);
    // A path names the parent first, while the plain name above finds b although it is a child.
    EXPECT_EQ(GameObject::Find("a/b"), b);
    EXPECT_EQ(GameObject::Find("c"), nullptr) << "Find skips inactive objects";
    EXPECT_EQ(a->GetComponentInChildren<Follower>(), b->GetComponent<Follower>());
    EXPECT_EQ(b->GetComponentInParent<Marker>(), a->GetComponent<Marker>());
    EXPECT_NE(b->GetComponentByTypeName("Follower"), nullptr);
    EXPECT_EQ(a->GetComponentByTypeName("Marker"), nullptr) << "only scripts are found by type name";
    EXPECT_NE(TypeRegistry::Find("Follower"), nullptr);
}

TEST(Lookups, ByTypeStayRightAcrossSubclassesAndInterfaces) {
    // Type answers are remembered per registered type: a plain Marker looked up first must not
    // decide the answer for a subclass that reports the same type, and back.
    Runtime runtime;
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<Marker>();
    GameObject* sub = GameObject::Create("sub");
    auto* undeclared = sub->AddComponent<UndeclaredMarker>();
    GameObject* speaking = GameObject::Create("speaking");
    auto* speaker = speaking->AddComponent<SpeakingMarker>();
    // The first round asks with nothing remembered for these types, the second reads what the
    // first left behind; both must give the same answers.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain->GetComponent<UndeclaredMarker>(), nullptr);
        EXPECT_EQ(sub->GetComponent<UndeclaredMarker>(), undeclared);
        EXPECT_EQ(sub->GetComponent<Marker>(), undeclared);
        EXPECT_EQ(plain->GetComponent<Speaker>(), nullptr);
        // Speaker is the second base, so the lookup must return the pointer to that part of the
        // object, which can differ from the component's own address.
        EXPECT_EQ(speaking->GetComponent<Speaker>(), static_cast<Speaker*>(speaker)) << "an interface of a component";
        EXPECT_EQ(speaking->GetComponent<Marker>(), speaker);
        EXPECT_EQ(plain->GetComponent<SpeakingMarker>(), nullptr);
        EXPECT_EQ(speaking->GetComponent<Follower>(), nullptr);
    }
}

TEST(Scenes, LoadReplacesObjectsKeepsSurvivorsAndResetsLevelTime) {
    Runtime runtime;
    int builtMenu = 0;
    SceneManager::Register("menu", [&](Scene&) {
        ++builtMenu;
        GameObject::Create("menu object");
    });
    SceneManager::Register("race", [](Scene&) { GameObject::Create("race object"); });
    // Outside a frame the scene is built before LoadScene returns: the menu object can be looked
    // up right away.
    ASSERT_TRUE(SceneManager::LoadScene("menu"));
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> menuObject(GameObject::Find("menu object"));
    // Lets level time grow first, so that the reset to 0 after the second load can be seen.
    runtime.RunFor(1.0);

    struct Loader : Script {
        ENGINE_COMPONENT(Loader)
    public:
        // Index 1 is race, the second scene registered. The script sits on the menu object and
        // goes away with that scene, so it does not ask for the load again in later frames.
        void Update() override { SceneManager::LoadScene(1); }
    };
    Ref<Loader> loader(GameObject::Find("menu object")->AddComponent<Loader>());
    runtime.RunFrame();
    EXPECT_FALSE(menuObject);
    EXPECT_NE(GameObject::Find("race object"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "race");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
    // The load is carried out within the frame that asked for it and restarts level time there;
    // the next frame is the first to add to it.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    runtime.RunFrame();
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.0f);
    // Two scenes are registered, so index 5 does not exist and the call reports failure.
    EXPECT_FALSE(SceneManager::LoadScene(5));
    // The builder ran for the one load of menu, and not when it was registered.
    EXPECT_EQ(builtMenu, 1);
}
