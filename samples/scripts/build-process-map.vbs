' Builds an order process through the editor's application object and saves it.
'
'     cscript build-process-map.vbs [FILE]
'
' FILE is where the diagram goes ("Order process.gro" in the current folder if none is given). The editor need not run:
' the script starts one that nobody sees, which ends when the script lets go of it. An editor that runs already draws
' the map in a window of its own.
Option Explicit

Const kNumber = 5           ' a field template's type: a number

Dim files, path
Set files = CreateObject("Scripting.FileSystemObject")
If WScript.Arguments.Count > 0 Then
    path = files.GetAbsolutePathName(WScript.Arguments(0))
Else
    path = files.GetAbsolutePathName("Order process.gro")
End If

Dim app, chart
Set app = CreateObject("TAMGrov.Application")
Set chart = app.New()
If chart Is Nothing Then
    WScript.Echo "The editor made no new diagram."
    WScript.Quit 1
End If

' Every step carries its cost and its time in hours, which the report script totals.
chart.FieldTemplates.Add "Cost", kNumber
chart.FieldTemplates.Add "Hours", kNumber

Dim steps, costs, hours
steps = Array("Receive order", "Check stock", "Pick and pack", "Ship", "Send invoice")
costs = Array(12, 8, 20, 35, 5)
hours = Array(0.5, 0.25, 1.5, 24, 0.25)

Dim i, shape, previous, line
For i = 0 To UBound(steps)
    Set shape = chart.DrawShape()
    shape.Text = steps(i)
    shape.FieldValues("Cost").Value = costs(i)
    shape.FieldValues("Hours").Value = hours(i)
    If i > 0 Then Set line = chart.DrawLine(previous, shape)
    ' A shape is drawn about the draw position: the next one stands a quarter of this one's width to its right.
    chart.DrawPositionX = shape.Right + shape.Width * 3 / 4
    Set previous = shape
Next

If Not chart.Save(path) Then
    WScript.Echo "The diagram could not be saved as " & path & "."
    WScript.Quit 1
End If
WScript.Echo "Saved " & chart.Objects.ShapeCount & " steps and " & chart.Objects.LineCount & " lines as " & path & "."

' Letting go of every object lets an editor that the script started end.
Set line = Nothing
Set previous = Nothing
Set shape = Nothing
Set chart = Nothing
Set app = Nothing
