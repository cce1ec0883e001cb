// Ports that note what the core tells the views and the user.
#pragma once

#include "core/ports/port.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/status_bar_port.h"
#include "core/ports/user_port.h"
#include "core/ports/view_port.h"

#include <string>
#include <vector>

namespace ledgrove {

/// What the views, the message bar and the Shapes bar hear.
class RecordedViews final : public ViewPort, public StatusBarPort, public ShapesBarPort {
public:
    void UpdateViews(CChart&, ViewHint hint) override { hints.push_back(hint); }
    void Repaint(CChart&, const std::optional<Rect>& rect) override { repaintedAtOnce.push_back(rect); }
    void RepaintRects(CChart&, std::span<const Rect> rects) override {
        // A span does not own its rectangles, so they are copied into a batch of their own; each
        // call stays one entry, even when it brings no rectangles.
        batches.emplace_back(rects.begin(), rects.end());
    }
    void UpdateShapeClassImages(CGrovDoc&) override { ++shapeClassImageUpdates; }
    // The view is copied into a string, since its characters may be gone after the call.
    void ShowStatusText(std::string_view text) override { statusTexts.emplace_back(text); }

    std::vector<ViewHint> hints;
    std::vector<std::optional<Rect>> repaintedAtOnce;
    std::vector<std::vector<Rect>> batches;
    int shapeClassImageUpdates = 0;
    std::vector<std::string> statusTexts;

private:
    // Declared after the records, so the ports are installed once those exist and removed before
    // they are destroyed.
    ScopedPort<ViewPort> m_installed{*this};
    ScopedPort<StatusBarPort> m_installedStatusBar{*this};
    ScopedPort<ShapesBarPort> m_installedShapesBar{*this};
};

/// Gives one answer to every question.
class ScriptedUser final : public UserPort {
public:
    explicit ScriptedUser(Answer given = Answer::Ok) : answer{given} {}

    // The answer is read at each question, so a test can change it between two of them.
    Answer Show(const UserMessage& message) override {
        messages.push_back(message);
        return answer;
    }

    // One switch holds for every id, and asking leaves no trace in `messages`.
    bool IsMessageSuppressed(ResourceId /*id*/) override { return suppressesMessages; }

    Answer answer;
    bool suppressesMessages = false;
    std::vector<UserMessage> messages;

private:
    ScopedPort<UserPort> m_installed{*this};
};

}  // namespace ledgrove
