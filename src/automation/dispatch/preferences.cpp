// The drawing preferences of the dispatch model.
#include "automation/dispatch/preferences.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "ui/view/drawing_view.h"
#include "ui/view/view_update.h"

namespace ledgrove {
namespace {

/// The documents' setting that the first document's 0 and 3 show as 1, and everything else as 2.
constexpr std::int32_t kRulerSettingOne = 0;
// This setting makes the round trip unchanged: a script's 2 is stored as 2 and read back as 2.
constexpr std::int32_t kRulerSettingTwo = 2;

/// Every open document takes the setting; one that changes is marked modified, as the setting is saved with it.
void SetAlignToRulersOfAll(std::int32_t setting) {
    for (CGrovDoc* document : GetGrovApp().GetOpenDocuments()) {
        // A document that already has the setting is passed over, so repeating the same value does
        // not make it ask to be saved.
        if (document->GetOptions().alignToRulers == setting)
            continue;
        document->GetOptions().alignToRulers = setting;
        document->SetModifiedFlag(true);
    }
}

// The inverse of SpacingFromUser. Both ask for the unit at the moment of the call, so after a
// change of unit the same stored spacing reads as a different number.
double ToUser(std::int32_t units) {
    return AutoInternalToUserUnits(units, AutoIsMetric());
}

/// The spacing in logical units; nothing for a length beyond the drawing or below 0, which leaves the setting.
std::optional<std::int32_t> SpacingFromUser(double value) {
    const std::optional<std::int32_t> units = AutoUserUnitsToInternal(value, AutoIsMetric());
    // Zero passes the test, so a script can set a spacing of 0.
    if (!units || *units < 0)
        return std::nullopt;
    return units;
}

// Changes one component and keeps the other: the whole spacing is read, `part` picks cx or cy, and
// the whole is stored again. A length that SpacingFromUser refuses ends here without an error to
// the script.
void SetLineSpacingPart(double value, int Size::*part) {
    if (const std::optional<std::int32_t> units = SpacingFromUser(value)) {
        Size spacing = GetLineSpacing();
        spacing.*part = *units;
        SetLineSpacing(spacing);
    }
}

// The counterpart for the grid. It changes the shared preferences in place through the reference,
// so Save has to follow the assignment.
void SetGridSpacingPart(double value, int Size::*part) {
    if (const std::optional<std::int32_t> units = SpacingFromUser(value)) {
        CPreferences& preferences = GetPreferences();
        preferences.channelSpacing.*part = *units;
        preferences.Save();
    }
}

}  // namespace

// Reads the program's one measurement unit anew at each call; nothing here keeps a copy that could
// go stale after SetUnits.
bool AutoIsMetric() {
    return GetMeasurementUnit() == MeasurementUnit::Centimeters;
}

const DispatchTable& CAutoPreferences::ClassDispatchTable() {
    return dispatch_tables::IAutoPreferences<CAutoPreferences>();
}

std::int16_t CAutoPreferences::GetAlignToRulers() const {
    if (!GetPreferences().snapToGrid)
        return 0;
    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    // With snapping on but no document open there is no setting to read, and the answer is the
    // same 0 as with snapping off.
    if (documents.empty())
        return 0;
    const std::int32_t setting = documents.front()->GetOptions().alignToRulers;
    // A script's 1 is stored as 0 and reads back as 1. A script's 5 is stored as 0 too, so it also
    // reads back as 1.
    return setting == 0 || setting == 3 ? 1 : 2;
}

void CAutoPreferences::SetAlignToRulers(std::int16_t value) {
    CPreferences& preferences = GetPreferences();
    preferences.snapToGrid = value != 0;
    preferences.Save();
    // A value of 0 changes only the snapping switch; the documents keep their own settings for the
    // next time snapping is on.
    if (value != 0)
        SetAlignToRulersOfAll(value == 2 ? kRulerSettingTwo : kRulerSettingOne);
    // Comes last, so that the views repaint with the switch and the documents' settings already in
    // place.
    UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
}

ComPtr<IDispatch> CAutoPreferences::GetApplication() const {
    return GetApplicationDispatch();
}

bool CAutoPreferences::GetChannelAlignment() const {
    return GetPreferences().channelAlignment;
}

void CAutoPreferences::SetChannelAlignment(bool value) {
    CPreferences& preferences = GetPreferences();
    preferences.channelAlignment = value;
    preferences.Save();
}

// The spacing is kept as a whole number of logical units, so a length that a script sets may come
// back slightly rounded.
double CAutoPreferences::GetLineSpacingX() const {
    return ToUser(GetLineSpacing().cx);
}

void CAutoPreferences::SetLineSpacingX(double value) {
    SetLineSpacingPart(value, &Size::cx);
}

double CAutoPreferences::GetLineSpacingY() const {
    return ToUser(GetLineSpacing().cy);
}

void CAutoPreferences::SetLineSpacingY(double value) {
    SetLineSpacingPart(value, &Size::cy);
}

bool CAutoPreferences::GetShowRulers() const {
    return AreRulersShown();
}

void CAutoPreferences::SetShowRulers(bool value) {
    SetRulersShown(value);
}

// Reads the grid's channelSpacing, which SetGridSpacingPart changes, and not the line spacing.
double CAutoPreferences::GetSSSHorizontal() const {
    return ToUser(GetPreferences().channelSpacing.cx);
}

void CAutoPreferences::SetSSSHorizontal(double value) {
    SetGridSpacingPart(value, &Size::cx);
}

double CAutoPreferences::GetSSSVertical() const {
    return ToUser(GetPreferences().channelSpacing.cy);
}

void CAutoPreferences::SetSSSVertical(double value) {
    SetGridSpacingPart(value, &Size::cy);
}

std::int16_t CAutoPreferences::GetUnits() const {
    return AutoIsMetric() ? 1 : 0;
}

void CAutoPreferences::SetUnits(std::int16_t value) {
    // The rulers repaint in the new unit; with snapping on, the grid that objects snap to changes with it.
    CDrawingView::SetMeasurementUnit(value == 1 ? MeasurementUnit::Centimeters : MeasurementUnit::Inches);
    if (GetPreferences().snapToGrid)
        UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
}

}  // namespace ledgrove
