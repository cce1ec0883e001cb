// The stored form of one automation value: a scalar, a string, an array, or an object that persists itself.
#pragma once

#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"

#include <functional>

namespace ledgrove {

class CMemoryArchive;

/// A stored object's class cannot be created. The value has been read to its end, so reading can go on without it.
class CDiscardPropertyException : public CException {
public:
    CDiscardPropertyException() : CException{"the class of a stored object is not available"} {}
};

/// Null unless the value is an object.
[[nodiscard]] IUnknown* GetValueObject(const VARIANT& value);

/// Values of the types that are stored without their content always differ.
[[nodiscard]] bool AreValuesEqual(const VARIANT& a, const VARIANT& b);

void WritePropertyValue(CMemoryArchive& ar, const VARIANT& value);

/// `prepareObject` sees each new object before it loads its data.
[[nodiscard]] Variant ReadPropertyValue(CMemoryArchive& ar, const std::function<void(const VARIANT&)>& prepareObject);

}  // namespace ledgrove
