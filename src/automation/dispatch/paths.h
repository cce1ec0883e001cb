// The simulation's paths as scripts choose among them: the paths out of a shape, marked selected by rule, and one
// path with its ends, its lines and its data accumulated along it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/dispatch/event_source.h"
#include "core/data/simulation/run_path.h"
#include "core/data/simulation/run_path_set.h"
#include "core/model/objects/object_types.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

/// Its own copy of a path, which holds ids: objects deleted meanwhile drop out of its answers. A path object becomes
/// invalid when its chart goes, and one that a collection handed out when the collection goes.
class CAuto7Path : public CEventSource, public WrapperLink {
public:
    explicit CAuto7Path(std::optional<CRunPath> path = std::nullopt);

    static ComPtr<IDispatch> Make(std::optional<CRunPath> path);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    const std::optional<CRunPath>& GetPath() const { return m_path; }
    /// Forgets the path: the object is invalid from now on.
    void Detach() { m_path.reset(); }

    ComPtr<IDispatch> GetApplication() const;
    /// The origin's chart, or a chart wrapper that stands for none.
    ComPtr<IDispatch> GetChart() const;
    /// Empty object wrappers when invalid or gone.
    ComPtr<IDispatch> GetOrigin() const;
    ComPtr<IDispatch> GetDestination() const;
    /// The number of lines between the ends.
    std::int16_t GetCount() const;
    std::string GetName() const;
    /// The data of the lines accumulated field by field; null when invalid.
    ComPtr<IDispatch> GetFieldValues() const;
    bool GetValid() const { return m_path.has_value(); }
    /// The next Line answers the first one.
    void ResetSearch() { m_line = 0; }
    /// The next line from the origin's side; past the last an empty wrapper, and the walk starts again.
    ComPtr<IDispatch> Line(const VARIANT& unused);

protected:
    void OnOwnerGone() noexcept override { m_path.reset(); }

private:
    std::optional<CRunPath> m_path;
    std::size_t m_line = 0;
};

/// The paths out of one shape, found on the first call and kept with their marks for the collection's life, or until
/// the shape's chart goes, after which the collection has none. Paths are numbered from 1 in the set's order.
class CAuto7PathCollection : public CEventSource, public WrapperLink {
public:
    explicit CAuto7PathCollection(CDiagramObject* origin);
    ~CAuto7PathCollection() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// The first selected path; 0 when none is.
    std::int16_t GetSelection();
    /// By number (one outside the set changes nothing but answers true) or by a path object that this collection
    /// handed out, which marks that object's own path.
    bool SelectPath(const VARIANT& path);
    bool DeselectPath(const VARIANT& path);
    bool SelectAll();
    bool DeselectAll();
    /// Selects one path at random, of all or of the selected ones, alone; its number, or 0.
    std::int16_t SelectRandomPath(const VARIANT& selectedOnly);
    /// A draw weighted by the field's total along each path; at random when no path has a total.
    std::int16_t SelectDistributedPath(const std::string& field, std::int16_t type, const VARIANT& selectedOnly);
    /// Selects the paths whose total of the field is the smallest (largest), alone; the first one's number, or 0.
    std::int16_t SelectSmallestPath(const std::string& field, std::int16_t type, const VARIANT& selectedOnly);
    std::int16_t SelectLargestPath(const std::string& field, std::int16_t type, const VARIANT& selectedOnly);
    void ResetSearch();
    /// Path n's object, the same one each time; an invalid one outside the set.
    ComPtr<IDispatch> Item(std::int16_t number);
    /// Path 1 first, then the selected paths after the one answered last.
    ComPtr<IDispatch> ItemFromSelected();
    std::int16_t GetCount();

protected:
    void OnOwnerGone() noexcept override;

private:
    CRunPathSet* GetPathSet();
    /// The path that the argument names, from 0; nothing for an argument that names none.
    std::optional<int> PathIndexOf(const VARIANT& path);
    bool MarkPath(const VARIANT& path, bool selected);
    /// Each path's total of the field, when it takes part; nothing at all when the chart has no such field.
    std::vector<std::optional<double>> PathValues(const std::string& field, std::int16_t type, bool selectedOnly);
    std::int16_t SelectExtremePath(const std::string& field, std::int16_t type, const VARIANT& selectedOnly,
                                   bool smallest);
    /// Clears every mark but that of path `index`.
    std::int16_t SelectAlone(int index);

    CObjectRef m_origin;
    std::optional<CRunPathSet> m_set;
    CRunPathSet::Cursor m_cursor = 0;
    std::vector<Ref<CAuto7Path>> m_handedOut;
};

}  // namespace ledgrove
