// Whether setup may start a device or a file now. Every way of booting from setup asks it first.
#pragma once

namespace zentor {

// Settings that are stored but wait for a reset are not in force, so nothing may start on them: the user is
// offered the save and reset in its place. A boot flow that forbids booting starts nothing either.
bool MayLaunchFromSetup();

}  // namespace zentor
