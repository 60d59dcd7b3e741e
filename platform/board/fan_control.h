// The back end of the fan page: builds the curve tables from the board's variables, writes the user's
// choice into the cached settings, and makes the fans follow it at once.
#pragma once

#include "efi/types.h"
#include "platform/board/fan_curve.h"

namespace zentor {

// Its interface is the current CPU table, which the chassis table follows.
inline constexpr efi::Guid kFanCurveTablesGuid = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;

// A variable that is missing or too short counts as holding the built-in values. Settings that could not be
// read are tried once more.
void LoadFanControlSettings();

// The user's fan settings, or the curves of the profiles, could not be read, or at the last load the kind of
// fan fitted or its calibration could not be where they decide the curve: the tables then hold values that
// are no one's choice, and no choice can be kept. Nothing changes or programs the fans while it lasts.
bool AreFanSettingsUnreadable();

const FanCurveTable& CurrentFanTable(FanCurveType type);

// Makes the variant's table the current one; the chassis headers are also switched to that kind of fan.
void SelectFanCurveTables(FanCurveType type, FanVariant variant);

// `manual` and `fanStop` count only in the manual profile, the latter only for chassis fans of variant B.
void ApplyFanProfile(FanCurveType type, FanProfile profile, const FanCurve& manual, FanVariant variant,
                     bool fanStop);

// Makes the temperatures rise from `start` to at most `limit`, the inner three 5 degrees apart.
void ClampFanCurvePoints(FanPoints& celsius, int limit, int start);

}  // namespace zentor
