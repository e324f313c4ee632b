#pragma once
// Where a launch spends its time, on stderr when QUARVO_STARTUP_TRACE is set: one line per
// step, milliseconds on the monotonic clock since the process began (the kernel's record
// of its start, good to a clock tick) and since main().
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace quarvo::platform {

void trace_startup(const char* step);
// Marks the first files the page asks the app's scheme for.
void trace_file_asked(const char* path);
// Marks the page's commit, load and the view's first draws after the commit.
void trace_view(GtkWidget* window, WebKitWebView* view);

}  // namespace quarvo::platform
