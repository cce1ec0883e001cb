' The Checklist's own macro project: while the extension is on, a shape drawn without a name is named "Item" and
' its number, so that the checklist can refer to it.
Sub AnyShape_OnCreate()
    If AnyShape.Name = "" Then AnyShape.Name = "Item " & AnyShape.UniqueID
End Sub
