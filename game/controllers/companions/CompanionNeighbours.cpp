/*
 * Reads the state of the player's ledge and health components, and files damage with the latter,
 * without depending on their concrete classes. A component that implements the matching port is
 * asked directly; otherwise a field visitor is run over its serialised fields and picks them out
 * by name. Either way the caller gets a plain view struct, or a default one with present false
 * when there is no component.
 */
#include "game/controllers/companions/CompanionNeighbours.h"

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

#include <string_view>
#include <type_traits>

namespace controllers {

namespace {

// Reads or writes a component's own (top-level) serialised fields by name; nested records are skipped,
// since a record of settings may reuse a name.
class NamedFields : public engine::FieldVisitor {
public:
    // The one non-null target selects the type being sought; a field with the wanted name but
    // another type is passed over, except that an int target also accepts a float field.
    bool* boolTarget = nullptr;
    int* intTarget = nullptr;
    engine::Vector3* vectorTarget = nullptr;
    std::string_view wanted;
    bool write = false;
    bool found = false;

    void Visit(std::string_view name, bool& value) override {
        if (depth_ == 0 && name == wanted && boolTarget) Exchange(value, *boolTarget);
    }
    void Visit(std::string_view name, int& value) override {
        if (depth_ == 0 && name == wanted && intTarget) Exchange(value, *intTarget);
    }
    // Reading drops the fraction, so a float health of 0.5 reads as 0, which counts as dead.
    void Visit(std::string_view name, float& value) override {
        // An integer health kept as a float still reads.
        if (depth_ != 0 || name != wanted || !intTarget) return;
        found = true;
        if (write) {
            value = static_cast<float>(*intTarget);
        } else {
            *intTarget = static_cast<int>(value);
        }
    }
    void Visit(std::string_view name, engine::Vector3& value) override {
        if (depth_ == 0 && name == wanted && vectorTarget) Exchange(value, *vectorTarget);
    }
    // Records are entered and counted rather than refused, so the depth returns to 0 only if each
    // BeginRecord is matched by an EndRecord.
    bool BeginRecord(std::string_view) override {
        ++depth_;
        return true;
    }
    void EndRecord() override { --depth_; }

private:
    template <class T>
    void Exchange(T& field, T& outside) {
        found = true;
        if (write) {
            field = outside;
        } else {
            outside = field;
        }
    }
    int depth_ = 0;
};

// Runs one whole Describe pass per field. If nothing matches, value keeps what the caller put in
// it, which is how the defaults of the views survive. A T other than bool, int or Vector3 sets no
// target and finds nothing.
template <class T>
bool Access(engine::Component& component, std::string_view name, T& value, bool write) {
    NamedFields visitor;
    visitor.wanted = name;
    visitor.write = write;
    if constexpr (std::is_same_v<T, bool>) visitor.boolTarget = &value;
    if constexpr (std::is_same_v<T, int>) visitor.intTarget = &value;
    if constexpr (std::is_same_v<T, engine::Vector3>) visitor.vectorTarget = &value;
    component.Describe(visitor);
    return visitor.found;
}

// A component that cannot be switched off counts as enabled.
bool IsEnabled(const engine::Component& component) {
    return !component.IsEnableable() || component.enabled();
}

}  // namespace

LedgeCameraView ReadLedgeController(const engine::GameObject& player) {
    engine::Component* component = player.GetComponentByTypeName("LedgeClimbController");
    if (!component) return {};
    if (const auto* port = dynamic_cast<const LedgeCameraPort*>(component)) {
        LedgeCameraView view = port->CameraView();
        // Set here so that presence does not depend on the port filling it in.
        view.present = true;
        return view;
    }
    LedgeCameraView view;
    view.present = true;
    Access(*component, "grabbedOn", view.grabbedOn, false);
    Access(*component, "turnBack", view.turnBack, false);
    Access(*component, "back2", view.back2, false);
    Access(*component, "backHit", view.backHit, false);
    return view;
}

namespace {

// The component that answers for the player's health: one implementing the port, else the one
// registered as "Health".
engine::Component* HealthComponent(const engine::GameObject& player) {
    // The first component with the port wins, whatever its type name; the name is tried only after
    // all of them have failed.
    for (engine::Component* component : player.GetComponents<engine::Component>()) {
        if (dynamic_cast<const PlayerHealthPort*>(component)) return component;
    }
    return player.GetComponentByTypeName("Health");
}

}  // namespace

PlayerHealthView ReadPlayerHealth(const engine::GameObject& player) {
    engine::Component* component = HealthComponent(player);
    if (!component) return {};
    PlayerHealthView view;
    if (const auto* port = dynamic_cast<const PlayerHealthPort*>(component)) {
        view = port->HealthView();
    } else {
        // Without its health field the component cannot tell life from death: count as alive.
        view.currentHealth = 1;
        Access(*component, "currentHealth", view.currentHealth, false);
        Access(*component, "canDamage", view.canDamage, false);
        Access(*component, "canDamage2", view.canDamage2, false);
    }
    // Presence and the enabled state are decided here for both routes, overwriting whatever a port
    // reported.
    view.present = true;
    view.enabled = IsEnabled(*component);
    return view;
}

// The result tells only whether a health component was there; the outcome of the field writes is
// not checked. Since power is passed by value, lending it to Access by reference cannot touch the
// caller's variable.
bool RequestPlayerDamage(engine::GameObject& player, int power) {
    engine::Component* component = HealthComponent(player);
    if (!component) return false;
    if (auto* port = dynamic_cast<PlayerHealthPort*>(component)) {
        port->RequestEnemyDamage(power);
        return true;
    }
    bool on = true;
    Access(*component, "enemyAttackPower", power, true);
    Access(*component, "applyDamage", on, true);
    Access(*component, "blink", on, true);
    return true;
}

}  // namespace controllers
