// An entity: a token that travels from shape to shape while a chart runs as a simulation.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/data/fields/field_id.h"
#include "core/data/simulation/run_path.h"
#include "core/data/values/field_value.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove {

class CRunplanData;
struct FieldTemplate;

enum class EntityState : std::int32_t { Stopped = 1, Running = 2, Paused = 3 };
enum class StandardSymbol : std::int32_t { Ellipse = 0, Rectangle = 1, Diamond = 2, Star = 3 };
enum class EntitySize : std::int32_t { Other = 0, Small = 1, Medium = 2, Large = 3 };
enum class EntityChange : std::int32_t { Symbol = 0, LocationId = 1, Name = 2, State = 3 };

/// How far a run has come with an entity. It is not saved.
struct EntityProgress {
    bool initiated = false;  ///< The run has started the entity at its location.
    std::optional<CRunPath> currentPath;
    std::optional<CRunPath> lastPath;
    PathCursor cursor;                    ///< On the current path.
    std::optional<int> selectedPath;      ///< Among the paths out of the location.
    bool pathIsAutomatic = false;         ///< The path was taken without a choice.
    int delay = 0;                        ///< The clock ticks that the entity still waits.
    std::vector<CObjectRef> returnStack;  ///< From where it went down into subprocesses, the newest last.
};

/// Its name and what it looks like, kept whole so that a change of them can be undone.
struct EntityLook {
    std::string name;
    Ref<CSymbol> symbol;  ///< A copy of its own.
    /// Any byte but 0 for a standard symbol, as it was read.
    std::uint8_t isStandardSymbol = 0;
    StandardSymbol standardKind = StandardSymbol::Rectangle;
    std::string symbolName;
    Size size;
};

/// It is bound to a chart but lies in no layer: it exists only in the entity list of its document.
class CEntity final : public CDiagramObject {
public:
    CEntity();
    ~CEntity() override;

    // State (entity.cpp)

    /// Null while the entity is in no list.
    CRunplanData* GetSimulationData() const { return m_listedIn; }
    EntityState GetState() const { return m_state; }
    void SetState(EntityState state);
    /// Each answers false when the entity is in that state already. A paused entity resumes where it was.
    bool Run();
    bool Stop();
    bool Pause();
    std::string GetStateText() const;

    void SetName(std::string name);
    /// The system's tick count at the last such change.
    std::uint32_t GetChangeTick(EntityChange change) const;
    /// A deleted entity leaves the list when the simulation data is next unlocked.
    bool IsDeleted() const { return m_deleted; }
    void SetDeleted(bool deleted) { m_deleted = deleted; }

    EntityProgress& GetProgress() { return m_progress; }
    int GetDelay() const { return m_progress.delay; }
    void SetDelay(int ticks) { m_progress.delay = ticks; }
    std::optional<int> GetSelectedPath() const { return m_progress.selectedPath; }
    void SelectPath(std::optional<int> index) { SetAutoPath(index, false); }
    void SetAutoPath(std::optional<int> index, bool automatic);

    // Where it stands (entity.cpp, entity_layout.cpp)

    /// The id of its home: the object at which it was made, and at which every run starts it.
    ObjectId GetLocationId() const { return m_locationId; }
    void SetLocationId(ObjectId id);
    /// Null until the entity is first moved.
    CDiagramObject* GetLocation() const;
    /// Where it was moved to, or else its home.
    CDiagramObject* FindLocation() const;
    /// The id of that object.
    ObjectId GetPlaceId() const { return m_placeId; }
    /// Rises with every arrival of any entity anywhere.
    std::uint64_t GetArrival() const { return m_arrival; }
    /// The entities at both places close up.
    void MoveTo(CDiagramObject& object);
    void ReturnHome();

    Rect GetDisplayRect() const { return m_displayRect; }
    /// Empty unless the location is a shape or a line.
    Rect GetLocationBounds() const;
    /// Lays out this entity, once it is in the list, and the others at its location.
    void Relayout();

    // Appearance (entity_symbol.cpp)

    CSymbol* GetSymbol() const override;
    void SetSymbol(Ref<CSymbol> symbol);
    /// In the standard colours. False for an unknown kind.
    bool SetStandardSymbol(StandardSymbol kind);
    /// The symbol of the chart's first shape of that name, or of the palette shape with that path; without a name, that
    /// of the chart's current shape class.
    bool SetSymbolByName(std::optional<std::string_view> name, bool fromChart);
    bool SetSymbolFromObject(const CEntity& other);
    bool IsStandardSymbol() const { return m_isStandardSymbol != 0; }
    StandardSymbol GetStandardKind() const { return m_standardKind; }
    const std::string& GetSymbolName() const { return m_symbolName; }

    COLORREF GetFillColor() const;
    COLORREF GetBorderColor() const;
    /// What is not given stays as it is.
    void SetFillColor(COLORREF color, std::optional<COLORREF> secondColor = {}, std::optional<FillKind> kind = {});
    void SetBorderColor(COLORREF color, std::optional<LineStyle> style = {}, std::optional<int> width = {});
    EntitySize GetSize() const;
    void SetSize(EntitySize size);
    EntityLook GetLook() const;
    void SetLook(const EntityLook& look);

    /// Entities are drawn over all layers, in a pass of their own.
    void Draw(CDrawInfo& drawInfo) override;
    void Invalidate() override;
    /// Fills the top-left `size` pixels of the context with the background, and the symbol fitted into it.
    void RenderSymbolBitmap(HDC dc, COLORREF background, Size size) const;

    CPosition2D GetPosition() const override;
    void SetPosition(const CPosition2D& position, PositionChange change) override;

    // Data (entity_data.cpp)

    /// Combines the field values of an object, or of the location, with the entity's own. False when there is neither.
    bool AccumulateData(CDiagramObject* object = nullptr);
    /// Forgets the counts, minima and maxima gathered so far: the next accumulation of each field starts afresh.
    void ClearStatistics() { m_statistics.clear(); }

    // Records (entity_records.cpp)

    void Serialize(CMemoryArchive& ar) override;

private:
    /// What the running statistics of one field need besides the value itself.
    struct EntityAccRecord {
        std::uint32_t count = 0;
        double minimum = HUGE_VAL;
        double maximum = -HUGE_VAL;

        /// The entity's new base value, from its own and an object's; nothing when it stays as it is.
        std::optional<double> Add(AccumulationMethod method, std::optional<double> own, std::optional<double> added);
    };

public:
    // Where runs have left it (entity.cpp)

    /// All that a run changes in the entity besides its field values, kept whole so that undo can put it back.
    struct RunState {
        CObjectRef location;  ///< Null at its home.
        EntityState state = EntityState::Stopped;
        EntityProgress progress;
        std::unordered_map<FieldId, EntityAccRecord> statistics;
    };
    RunState GetRunState() const;
    /// Moves the entity back to that place, and the entities there close up.
    void SetRunState(RunState state);

private:
    friend class CRunplanData;

    void NoteChange(EntityChange change);
    void Arrive(CDiagramObject* location);
    void UpdatePlace(const CDiagramObject* left);
    void SetDisplayRect(const Rect& rect, const Rect& locationBounds);
    /// Repaints a place of this entity on its location's chart, with the margin that its drawing reaches.
    void RepaintAround(const Rect& place) const;
    static void LayOut(std::span<CEntity* const> entities, const CDiagramObject& location);
    Rect ComputeRectOnLine(const CLine& line, int percent) const;
    bool AdoptSymbol(const CSymbol* symbol, std::string name);
    void FormatSymbol(const CAttributeSet& attributes);
    std::optional<FieldValue> AccumulateField(const FieldTemplate& field, const CDiagramObject& object);
    void WriteRecords(CMemoryArchive& ar) const;
    bool ReadEntityRecord(CMemoryArchive& ar);

    CRunplanData* m_listedIn = nullptr;
    EntityState m_state = EntityState::Stopped;
    bool m_deleted = false;
    std::array<std::uint32_t, 4> m_changeTicks{};
    EntityProgress m_progress;
    std::unordered_map<FieldId, EntityAccRecord> m_statistics;

    ObjectId m_locationId = kNoObjectId;
    CObjectRef m_location;
    ObjectId m_placeId = kNoObjectId;
    std::uint64_t m_arrival;
    Rect m_displayRect{};
    Rect m_locationBounds{};  ///< At the last layout.

    Ref<CSymbol> m_symbol;
    Size m_size;
    /// The byte that was read is written back as it was.
    std::uint8_t m_isStandardSymbol = 0;
    StandardSymbol m_standardKind = StandardSymbol::Rectangle;
    std::string m_symbolName;
};

/// A blue rectangle at `location`, which must be on a chart. The caller adds it to the simulation data.
Ref<CEntity> CreateEntity(CDiagramObject& location);

/// Deletes the entity: at once, or when the walk over the list that is in progress ends.
void ClearEntity(CEntity& entity);

/// The origin for a percentage outside 0 to 100.
Point PointOnLine(const CLine& line, int percent);

/// Points around a full circle, alternately on the two radii. The angle is in radians.
std::vector<Point> MakeStarPoints(int count, Point centre, int outerRadius, std::optional<int> innerRadius,
                                  double startAngle);

}  // namespace ledgrove
