// A run of a document's Runplan: the clock, the entities' steps and the messages handled between two ticks.
#pragma once

#include <cstdint>
#include <exception>
#include <span>
#include <vector>

#include "core/document/grov_doc.h"
#include "core/model/objects/object_types.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CEntity;
class CRunplanData;

/// Entities handed to a run, held while it lasts: a handler may delete one from its document meanwhile.
using EntityRefs = std::vector<Ref<CEntity>>;

/// The codes by which a run ends when it fails. They are negative as 32-bit numbers.
namespace run_failure {
constexpr std::int32_t kOther = static_cast<std::int32_t>(0x80000000u);
constexpr std::int32_t kHandler = static_cast<std::int32_t>(0x80000001u);
/// A path index outside the location's paths, or a move without a path.
constexpr std::int32_t kNoPath = static_cast<std::int32_t>(0x80000002u);
constexpr std::int32_t kHandlerError = static_cast<std::int32_t>(0x80000003u);
/// An automation handler raised an error.
constexpr std::int32_t kAutomation = static_cast<std::int32_t>(0x80000004u);
/// An entity went down into a subprocess that it is already in.
constexpr std::int32_t kSubprocessCycle = static_cast<std::int32_t>(0x80000005u);
}  // namespace run_failure

/// The message that tells the user of a failure code.
unsigned GetRunFailureMessageId(std::int32_t code);

/// How a step of an entity fails; the run turns it into its failure code.
class CRunplanException final : public std::exception {
public:
    explicit CRunplanException(std::int32_t code) : m_code{code}, m_messageId{GetRunFailureMessageId(code)} {}

    std::int32_t GetCode() const { return m_code; }
    unsigned GetMessageId() const { return m_messageId; }
    const char* what() const noexcept override { return "run failed"; }
    /// Shows the message of the failure.
    void Report() const;

private:
    std::int32_t m_code;
    unsigned m_messageId;
};

/// One run. It lives while its loop runs, and is the document's current run meanwhile.
class CRunControl final : public SimulationRun {
public:
    explicit CRunControl(CGrovDoc& document);
    CRunControl(const CRunControl&) = delete;
    CRunControl& operator=(const CRunControl&) = delete;
    ~CRunControl();

    /// The run of the document, or null.
    static CRunControl* Of(const CGrovDoc& document);

    /// Sets the entities running (all when the list is empty) and, unless the run is going on already, runs to the
    /// end. False when a stop was requested, or when there was nothing to run.
    bool Run(CRunplanData& data, std::span<const Ref<CEntity>> entities);
    void RunLoop();
    /// One clock tick; false when the run is to end.
    bool Step();
    /// Handles the waiting messages and the idle work; false when a stop was requested.
    bool PumpMessages();
    /// Stops those entities, or all, and the run with them.
    bool Stop(std::span<const Ref<CEntity>> entities = {});
    /// Pauses those that run, or sets those going again that are all paused.
    bool Pause(std::span<const Ref<CEntity>> entities = {});
    /// Lets the paused entities take one tick, and pauses them again.
    void StepOnce();
    /// Before the run begins: it pauses once its first tick is done.
    void SetPauseAfterFirstTick(bool pause) { m_singleStep = pause; }
    bool IsPaused() const;
    bool FireRunStart();
    std::int32_t FireRunEnd();

    CGrovDoc& GetDocument() const { return m_document; }
    std::int32_t GetTickCount() const { return m_tickCount; }
    std::int32_t GetLastResult() const { return m_lastResult; }
    bool IsRunning() const { return m_running; }
    bool IsStopRequested() const { return m_stopRequested; }
    void RequestStop() override { m_stopRequested = true; }

private:
    EntityRefs TakeList(std::span<const Ref<CEntity>> entities) const;
    void SendToMainWindow(unsigned message) const;
    /// Only the places that changed: the entities that moved, and what they left.
    void RepaintChanges() const;
    std::int32_t StepEntity(CEntity& entity);
    void SetPausedRunning();
    void PauseRunning();

    CRunplanData* m_data = nullptr;
    std::int32_t m_tickCount = 0;
    std::int32_t m_lastResult = 0;
    bool m_running = false;
    CGrovDoc& m_document;
    bool m_stopRequested = false;
    bool m_stepRequested = false;
    bool m_singleStep = false;
};

/// Starts a run of the document, or adds the entities to the run in progress. False when the user cancelled.
/// `pauseAfterFirstTick` starts it paused after its first tick, as a single step does.
bool ExecuteRunplan(CGrovDoc& document, std::span<const Ref<CEntity>> entities = {}, bool pauseAfterFirstTick = false);
/// Each answers whether there was a run to tell.
bool StopRunplan(CGrovDoc& document, std::span<const Ref<CEntity>> entities = {});
bool PauseRunplan(CGrovDoc& document, std::span<const Ref<CEntity>> entities = {});
/// One tick of the run in progress, or a new run that pauses after its first tick.
bool StepRunplan(CGrovDoc& document);

/// The shape at which an automatic first entity starts: of the shapes with a way out, the topmost or the leftmost.
CDiagramObject* FindStartObject(const CChart& chart);
/// On the document's first chart.
CDiagramObject* FindRunplanStart(const CGrovDoc& document);

}  // namespace ledgrove
