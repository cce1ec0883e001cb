// The Toolbars dialog's steps.
#include "ui/bars/toolbars_dialog.h"

#include "platform/base/text/resource_strings.h"
#include "ui/bars/command_bars.h"

namespace ledgrove {
namespace {

/// The id of the bars that the user makes.
constexpr UINT kUserBarId = 1152;

}  // namespace

CToolbarsDlgModel::CToolbarsDlgModel(CFrameCommandBars& bars)
    : m_bars(bars), m_options(CGrovBarApp::Get().GetOptions()) {}

void CToolbarsDlgModel::FillList() {
    m_lines.clear();
    for (const auto& bar : m_bars.GetBars()) {
        if (CFrameCommandBars::IsListedInDialog(*bar))
            m_lines.push_back({bar->GetName(), bar->IsUp(), bar.get()});
    }
}

bool CToolbarsDlgModel::IsBuiltIn(const CBarWnd& bar) {
    return bar.IsBuiltInBar();
}

CToolbarsDlgModel::Buttons CToolbarsDlgModel::GetButtons(std::optional<int> selected) const {
    if (!selected || *selected < 0 || *selected >= static_cast<int>(m_lines.size()))
        return {};
    const bool builtIn = IsBuiltIn(*m_lines[*selected].bar);
    return {!builtIn, true, LoadResString(builtIn ? toolbars_strings::kReset : toolbars_strings::kDelete)};
}

bool CToolbarsDlgModel::IsNameTaken(const std::string& name) const {
    return m_bars.FindBarByName(name) != nullptr;
}

std::string CToolbarsDlgModel::ProposeNewName() const {
    return m_bars.MakeUniqueBarName();
}

CBarWnd& CToolbarsDlgModel::CreateBar(const std::string& name) {
    CBarWnd& bar = m_bars.GetManager().CreateBar(kUserBarId);
    bar.SetName(name, false);
    // A small frame of its own at the new-bar place, for the user to fill.
    bar.Float(m_bars.GetNewToolBarPosition());
    bar.Show(true);
    return bar;
}

void CToolbarsDlgModel::RenameBar(int line, const std::string& name) {
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return;
    m_lines[line].bar->SetName(name, true);
    const bool checked = m_lines[line].checked;
    FillList();
    if (line < static_cast<int>(m_lines.size()))
        m_lines[line].checked = checked;
}

void CToolbarsDlgModel::ResetOrDelete(int line) {
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return;
    CBarWnd& bar = *m_lines[line].bar;
    if (IsBuiltIn(bar)) {
        bar.Reset();
        return;
    }
    m_bars.DeleteUserBar(bar);
    FillList();
}

void CToolbarsDlgModel::Apply() {
    CGrovBarApp::Get().SetOptions(m_options);
    m_bars.RecalcBars();
    for (const Line& line : m_lines) {
        line.bar->SetName(line.name, false);
        line.bar->Show(line.checked);
    }
}

}  // namespace ledgrove
