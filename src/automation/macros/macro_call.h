// What the macro procedures of one event receive, and how the arguments of an object's event become theirs.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CLayer;

template <class Argument>
const Argument* Get(const EventArguments& arguments) {
    return std::get_if<Argument>(&arguments);
}

/// The answer that procedures write into the argument at `flag`: a cancel, a handled or an accept.
enum class FlagKind { None, Cancel, Handled, Accept };

/// What the procedures of one event receive.
struct Call {
    std::vector<Variant> values;
    int flag = -1;
    FlagKind answer = FlagKind::None;
    /// Coordinates that the procedures may change, with the places of their values.
    double* x = nullptr;
    double* y = nullptr;
    int xAt = -1;
    int yAt = -1;

    void Add(Variant value) { values.push_back(std::move(value)); }
    void AddDouble(double value) { values.push_back(Variant::FromDouble(value)); }
    void AddObject(ComPtr<IDispatch> object) {
        Variant variant;
        variant.vt = VT_DISPATCH;
        variant.pdispVal = object.Detach();
        values.push_back(std::move(variant));
    }
    void AddFlag(FlagKind kind, bool preset = false) {
        flag = static_cast<int>(values.size());
        answer = kind;
        values.push_back(Variant::FromBool(preset));
    }
    [[nodiscard]] bool GetFlag() const {
        if (flag < 0)
            return false;
        Variant value{values[static_cast<std::size_t>(flag)]};
        return SUCCEEDED(::VariantChangeType(&value, &value, 0, VT_BOOL)) && value.boolVal != VARIANT_FALSE;
    }
    /// Puts the object that the procedures left in the argument at `at` into `target`, in place of the one there.
    void TakeObject(std::size_t at, IDispatch*& target) const {
        Variant value{values[at]};
        if (FAILED(::VariantChangeType(&value, &value, 0, VT_DISPATCH)))
            return;
        const Ref<IDispatch> replaced =
            Ref<IDispatch>::Adopt(std::exchange(target, ComPtr<IDispatch>{value.pdispVal}.Detach()));
    }
    /// Takes the coordinates that the procedures left.
    void WriteBack() {
        for (auto [target, at] : {std::pair{x, xAt}, std::pair{y, yAt}}) {
            if (!target || at < 0)
                continue;
            Variant value{values[static_cast<std::size_t>(at)]};
            if (SUCCEEDED(::VariantChangeType(&value, &value, 0, VT_R8)))
                *target = value.dblVal;
        }
    }
};

ComPtr<IDispatch> ObjectWrapper(CDiagramObject* object);
ComPtr<IDispatch> LayerWrapper(CLayer* layer);
ComPtr<IDispatch> LayerWrapper(CChart* chart, int index);
ComPtr<IDispatch> PropertyWrapper(const EventArguments& arguments);
/// A user event's procedures receive its first two values, Empty for a value not given.
void AddUserValues(Call& call, const EventArguments& arguments);
/// A request for an object gives its procedures the name and, by reference, the object that a receiver before them
/// supplied, if any.
void AddRequest(Call& call, const RequestObjectArguments* request);
/// What the procedures left as the object of a request goes back to the asker.
void TakeRequested(const Call& call, const RequestObjectArguments* request);
/// The scope that every object of the object's kind shares.
EventScope TypeScopeOf(const CDiagramObject& object);
/// The arguments of an object's macro event, as the procedures take them.
Call MakeObjectCall(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments);
/// The macro event that an object event of the model makes, for the object's kind.
std::optional<ObjectMacroEvent> MacroEventOf(const CDiagramObject& object, ObjectEvent event);

}  // namespace ledgrove
