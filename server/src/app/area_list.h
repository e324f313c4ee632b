// The one list of server areas. Each line names a folder under server/src/areas/
// whose namespace quarvo::areas::<name> defines `app::Area area()`.
//
// Order matters: migrations and demo steps run top to bottom, so an area's tables
// may refer only to tables of the areas above it. New areas go at the end.
QUARVO_AREA(clubs)
QUARVO_AREA(auth)
QUARVO_AREA(attendance)
QUARVO_AREA(tasks)
QUARVO_AREA(specialty_tests)
QUARVO_AREA(planned)
QUARVO_AREA(classes)
QUARVO_AREA(events)
QUARVO_AREA(notifications)
QUARVO_AREA(materials)
QUARVO_AREA(problem_reports)
QUARVO_AREA(treasury)
QUARVO_AREA(inventory)
QUARVO_AREA(settings)
QUARVO_AREA(health)
QUARVO_AREA(points)
QUARVO_AREA(join_requests)
QUARVO_AREA(onboarding)
QUARVO_AREA(access)
QUARVO_AREA(meetings)
QUARVO_AREA(meeting_control)
QUARVO_AREA(reports)
QUARVO_AREA(letters)
