#!/usr/bin/python3
"""Records a FlightGear run for the recorded-peer test: stands in for the panel on the link (the
panel-in channel, with its heartbeat), releases FlightGear once the link works, flies a take-off,
a turn and a throttle change by a fixed plan, and writes what FlightGear sent, five packets a
second with their times, as the fixture's lines.

  record-flightgear.py OUT.txt [PORT_IN PORT_OUT PROPS_PORT]

FlightGear must be running with the project's protocols (see fly-flightgear.sh), frozen."""
import socket
import sys
import time
import xml.etree.ElementTree as ET
from pathlib import Path

root = Path(__file__).resolve().parent.parent
out_file = sys.argv[1]
port_in, port_out, props = (int(a) for a in (sys.argv[2:5] if len(sys.argv) >= 5 else (5701, 5702, 5703)))
names = [c.findtext("name") for c in ET.parse(root / "flightgear/data/Protocol/panel-in.xml").iter("chunk")]


def prop(command):
    """One command to FlightGear's property server; its answer, or "" while the server is not up."""
    try:
        with socket.create_connection(("127.0.0.1", props), timeout=5) as s:
            s.sendall(b"data\r\n" + command.encode() + b"\r\n")
            return s.recv(200).decode().strip() if command.startswith("get") else ""
    except OSError:
        return ""


def controls(t, ias, airborne_at):
    """The plan, t seconds after release."""
    c = {n: 0 for n in names}
    c.update(com_mhz=118.0, nav1_mhz=115.8, nav2_mhz=115.8, nav2_course_deg=280, adf_khz=350,
             transponder_code=1200, altimeter_inhg=29.92, battery=1, generator_1=1, generator_2=1,
             tank_1_selected=1, tank_2_selected=1, tank_3_selected=1, tank_4_selected=1,
             magnetos_1=3, magnetos_2=3, mixture_1=1, mixture_2=1, propeller_1=1, propeller_2=1,
             gear_down=1, beacon=1, nav_lights=1)
    throttle = 0.2 if t < 4 else 1.0 if t < 40 else 0.75  # the throttle change at 40 s
    c.update(throttle_1=throttle, throttle_2=throttle, starter_1=int(t < 3), starter_2=int(t < 3))
    c.update(brake_left=1 if t < 4 else 0, brake_right=1 if t < 4 else 0)
    if ias > 95:
        c["elevator"] = -0.25  # rotate: pull
    if airborne_at is not None:
        c["elevator"] = -0.12
        if t > airborne_at + 3:
            c["gear_down"] = 0
    if 28 < t < 34:
        c["aileron"] = 0.25  # the turn to the right
    if 34 <= t < 37:
        c["aileron"] = -0.2
    return c


rx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
rx.bind(("127.0.0.1", port_in))
rx.setblocking(False)
tx = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)

frame, released, lines, last_kept, ias, airborne_at, t = 0, None, [], -1.0, 0.0, None, 0.0
start = time.monotonic()
while True:
    now = time.monotonic()
    t = now - released if released else 0.0
    c = controls(t, ias, airborne_at)
    c["heartbeat"] = frame % 1000000
    tx.sendto((",".join(str(c[n]) for n in names) + "\n").encode(), ("127.0.0.1", port_out))
    frame += 1
    while True:
        try:
            data = rx.recv(4096).decode()
        except BlockingIOError:
            break
        fields = data.strip().split(",")
        ias, agl = float(fields[3]), float(fields[0]) * 0.3048 - float(fields[2])
        if released and airborne_at is None and agl > 3:
            airborne_at = t
        if released and t - last_kept >= 0.2 - 1e-3:
            lines.append("%.1f %s" % (round(t, 1), data.strip()))
            last_kept = t
    if (released is None and frame > 36 and prop("get /sim/panel/heartbeat") not in ("", "0")
            and prop("get /sim/fdm-initialized") == "true"):
        prop("set /sim/freeze/clock 0")
        prop("set /sim/freeze/master 0")
        released = time.monotonic()
        print("released after %.1f s" % (released - start), flush=True)
    if released and t > 46:
        break
    if now - start > 600:
        sys.exit("FlightGear never took the link")
    time.sleep(1 / 18)

Path(out_file).write_text("\n".join(lines) + "\n")
print("%d packets, airborne at %s s" % (len(lines), airborne_at))
