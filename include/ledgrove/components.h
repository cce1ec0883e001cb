// The COM interfaces between a document and its components, which extensions implement and use. Their ids and the
// order of their methods never change.
#ifndef LEDGROVE_COMPONENTS_H
#define LEDGROVE_COMPONENTS_H

#include <windows.h>

#include <ole2.h>

namespace ledgrove {

enum class ComponentNameKind : LONG { Singular = 0, Plural = 1, NewComponent = 2 };

/// What a class of components says about itself.
struct IComponentDefinition : IUnknown {
    STDMETHOD(GetClassID)(CLSID* classId) = 0;
    STDMETHOD(GetName)(ComponentNameKind kind, BSTR* name) = 0;
    STDMETHOD(GetIcon)(LONG pixels, HICON* icon) = 0;
    STDMETHOD(GetDefaultViewClass)(CLSID* viewClass) = 0;
};

/// Every component implements it, and IPersistStorage.
struct IDocComponent : IUnknown {
    STDMETHOD(GetDefinition)(IUnknown** definition) = 0;
    STDMETHOD(SetDocument)(IDispatch* document) = 0;
    STDMETHOD(SetName)(LPCOLESTR name) = 0;
    /// Never called; it keeps the places of the methods after it.
    STDMETHOD(Reserved)() = 0;
    /// The component is being removed from its document.
    STDMETHOD(Close)() = 0;
    /// All components of the document have been loaded.
    STDMETHOD(OnDocumentLoaded)() = 0;
    STDMETHOD(CanCopy)() = 0;
    STDMETHOD(CopyTo)(IStorage* target) = 0;
    /// In place of IPersistStorage::InitNew.
    STDMETHOD(InitFromCopy)(IStorage* source, IStorage* own) = 0;
};

/// A document's components, for extensions.
struct IDocComponentList : IUnknown {
    STDMETHOD(AddComponent)(REFCLSID classId, LPCOLESTR name, IDocComponent** component) = 0;
    STDMETHOD(GetComponent)(REFCLSID classId, LPCOLESTR name, IDocComponent** component) = 0;
    STDMETHOD(GetComponentCount)(REFCLSID classId, LONG* count) = 0;
    STDMETHOD(GetComponentName)(REFCLSID classId, LONG index, BSTR* name) = 0;
    STDMETHOD(RemoveComponent)(REFCLSID classId, LPCOLESTR name) = 0;
    STDMETHOD(RenameComponent)(REFCLSID classId, LPCOLESTR oldName, LPCOLESTR newName) = 0;
};

}  // namespace ledgrove

__CRT_UUID_DECL(ledgrove::IComponentDefinition, 0x5B1E7C40, 0x2D6A, 0x4F93, 0x8A, 0x17, 0x6E, 0xC4, 0x90, 0x3B, 0xD2,
                0x01)
__CRT_UUID_DECL(ledgrove::IDocComponent, 0x5B1E7C41, 0x2D6A, 0x4F93, 0x8A, 0x17, 0x6E, 0xC4, 0x90, 0x3B, 0xD2, 0x01)
__CRT_UUID_DECL(ledgrove::IDocComponentList, 0x5B1E7C42, 0x2D6A, 0x4F93, 0x8A, 0x17, 0x6E, 0xC4, 0x90, 0x3B, 0xD2, 0x01)

#endif
