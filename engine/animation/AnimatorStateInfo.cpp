/*
 * Compares a name given as text with stored hashes, accepting either the short or the full form.
 */
#include "engine/animation/AnimatorStateInfo.h"

#include "engine/animation/AnimatorHash.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    // Both hashes are zero when nothing is playing, and then no name may match, not even one that
    // hashes to 0.
    if (fullPathHash == 0 && shortNameHash == 0) return false;
    const std::int32_t hash = AnimatorHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

bool AnimatorTransitionInfo::IsName(std::string_view name) const {
    if (nameHash == 0 && fullPathHash == 0) return false;
    const std::int32_t hash = AnimatorHash(name);
    return hash == nameHash || hash == fullPathHash;
}

bool AnimatorTransitionInfo::IsUserName(std::string_view name) const {
    return userNameHash != 0 && AnimatorHash(name) == userNameHash;
}

}  // namespace engine
