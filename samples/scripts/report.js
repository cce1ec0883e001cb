// Tells what a diagram holds: its pages, each shape with its text, and the totals of its number fields.
//
//     cscript report.js FILE
//
// The diagram is opened read-only; the editor need not run (the script starts one that nobody sees, which ends when the
// script lets go of it, and the diagram with it). An editor that runs already keeps the diagram open in a window.
var kNumber = 5; // a field template's type: a number

if (WScript.Arguments.length < 1) {
    WScript.Echo("Usage: cscript report.js FILE");
    WScript.Quit(2);
}
var files = new ActiveXObject("Scripting.FileSystemObject");
var path = files.GetAbsolutePathName(WScript.Arguments(0));
if (!files.FileExists(path)) {
    WScript.Echo("There is no file " + path + ".");
    WScript.Quit(2);
}

var app = new ActiveXObject("TAMGrov.Application");
var chart = app.Open(path, true);
if (chart == null || !chart.Valid) {
    WScript.Echo("The editor could not open " + path + ".");
    WScript.Quit(1);
}

var layout = chart.PageLayout;
WScript.Echo(chart.Name + ": " + chart.PageCount + " page(s), " + layout.PagesAcross + " across and " +
             layout.PagesDown + " down");

// The number fields, in the order of their templates.
var templates = chart.FieldTemplates;
var numbers = [];
for (var t = 1; t <= templates.Count; t++) {
    var template = templates.Item(t);
    if (template.Type == kNumber)
        numbers.push({name: template.Name, total: 0});
}

var objects = chart.Objects;
var count = 0;
for (var shape = objects.FirstItemFromShapes(); shape != null && shape.Valid; shape = objects.ItemFromShapes()) {
    count++;
    var line = "  " + count + ". " + shape.Text.replace(/\s+/g, " ");
    var values = shape.FieldValues;
    for (var n = 0; n < numbers.length; n++) {
        var value = values.Item(numbers[n].name);
        if (value != null && !value.IsEmpty) {
            numbers[n].total += value.Value;
            line += ", " + numbers[n].name + " " + value.Value;
        }
    }
    WScript.Echo(line);
}
WScript.Echo(count + " shape(s)");
for (var n = 0; n < numbers.length; n++)
    WScript.Echo("Total " + numbers[n].name + ": " + numbers[n].total);

// Letting go of every object lets an editor that the script started end.
shape = null;
values = null;
objects = null;
templates = null;
layout = null;
chart = null;
app = null;
CollectGarbage();
