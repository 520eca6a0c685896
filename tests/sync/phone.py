#!/usr/bin/python3
# A second CalDAV client for the sync tests, as a phone would be: python3-caldav
# against the test's server.
#   phone.py CALENDAR-URL USER PASSWORD put            (the object's text on stdin)
#   phone.py CALENDAR-URL USER PASSWORD get UID        (prints the object's text)
#   phone.py CALENDAR-URL USER PASSWORD rename UID SUMMARY
#   phone.py CALENDAR-URL USER PASSWORD delete UID
#   phone.py CALENDAR-URL USER PASSWORD list           (UID<TAB>SUMMARY lines, sorted)
import sys

import caldav


def main():
    url, user, password, command, *args = sys.argv[1:]
    client = caldav.DAVClient(url=url, username=user or None, password=password or None)
    calendar = client.calendar(url=url)
    if command == "put":
        calendar.save_event(sys.stdin.read())
    elif command == "get":
        sys.stdout.write(calendar.object_by_uid(args[0]).data)
    elif command == "rename":
        item = calendar.object_by_uid(args[0])
        component = item.icalendar_instance.walk()[1]
        component["SUMMARY"] = args[1]
        item.save()
    elif command == "delete":
        calendar.object_by_uid(args[0]).delete()
    elif command == "list":
        lines = []
        for item in calendar.events() + calendar.todos(include_completed=True):
            for component in item.icalendar_instance.walk():
                if component.name in ("VEVENT", "VTODO"):
                    lines.append("%s\t%s" % (component.get("UID"), component.get("SUMMARY")))
        for line in sorted(lines):
            print(line)
    else:
        sys.exit("unknown command " + command)


main()
