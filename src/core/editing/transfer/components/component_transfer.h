// Copying charts and components to other documents: over the clipboard, and out of a template.
#pragma once

#include "core/document/components/component_item.h"

#include <memory>
#include <span>
#include <vector>

namespace ledgrove {

class CGrovDoc;

using ComponentItems = std::span<const CComponentItem>;

bool CanCopyItem(const CComponentItem& item);
/// There is at least one, and each can be copied.
bool CanCopyItems(ComponentItems items);

/// False, with the clipboard as it was, when an item cannot be written.
bool CopyComponentsToClipboard(ComponentItems items);
/// Answers the new items.
std::vector<CComponentItem> PasteComponentsFromClipboard(CGrovDoc& destination);
/// Damaged data gives none.
std::vector<CComponentItem> PasteComponents(IDataObject& data, CGrovDoc& destination);

/// A storage for each item, named by its index, and a table of their names. False when an item cannot be written.
bool WriteComponentItems(ComponentItems items, IStorage& root);
bool WriteComponentItem(const CComponentItem& item, IStorage& storage);
/// Skips the items that cannot be read.
std::vector<CComponentItem> ReadComponentItems(IStorage& root, CGrovDoc& destination);
/// The new item has a name that is made unique from `name`; it is empty on failure. The class of a chart that comes
/// from a template is told that file.
CComponentItem ReadComponentItem(IStorage& storage, std::string_view name, CGrovDoc& destination,
                                 const std::string& templatePath = {});

/// A document without a window; null when the file cannot be opened.
std::unique_ptr<CGrovDoc> OpenTemplateDocument(const std::string& path);
/// Closes `source`, the item's document, once the item is written. One that cannot be copied is reported to the user,
/// and its document stays.
CComponentItem CopyItemBetweenDocuments(const CComponentItem& item, std::string name, CGrovDoc& destination,
                                        std::unique_ptr<CGrovDoc>& source, const std::string& templatePath);

}  // namespace ledgrove
