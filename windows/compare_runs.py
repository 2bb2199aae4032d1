#!/usr/bin/python3
"""compare_runs.py LINUX_GAUGEHOST LINUX_MODULES WINDOWS_GAUGEHOST WINDOWS_MODULES SCENARIO...

Runs each scenario through the Linux scenario runner on the Linux modules, and through the Windows
scenario runner on the Windows modules under wine64 (WINE, default /usr/lib/wine/wine64, with the
environment's WINEPREFIX), and compares the two traces record by record, and the exit statuses.

Records that are the platform's own are left out on both sides: sounds (the Linux back end
reports every sound that starts; on Windows the system's sound device plays them, or, with no
device, the player's failure path keeps them silent). Module file names in error messages are
written without their folder and suffix, which are each platform's. Any other difference is a
fault. Prints each difference and a closing line; exits 1 when any scenario differs.
"""
import json
import os
import subprocess
import sys
import tempfile

PLATFORM_RECORDS = {"sound"}
TIMEOUT = 120  # seconds for one run; a run that hangs is a fault, not a wait


def run(command, scenario):
    # Output goes to files, not pipes: wine's helper processes may keep a pipe open long after the
    # program has ended, and the run is over when the program is.
    with open(scenario, "rb") as f, tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        status = subprocess.run(command, stdin=f, stdout=out, stderr=err, timeout=TIMEOUT).returncode
        out.seek(0)
        err.seek(0)
        return status, out.read().decode("utf-8", "replace").replace("\r\n", "\n"), err.read().decode(
            "utf-8", "replace")


def records(trace, modules_dir, suffix):
    out = []
    for line in trace.splitlines():
        if not line.strip():
            continue
        record = json.loads(line)
        if record.get("t") in PLATFORM_RECORDS:
            continue
        if record.get("t") == "error":
            record["message"] = record["message"].replace(modules_dir, "MODULES").replace(suffix + ":", ":")
        out.append(record)
    return out


def main(argv):
    if len(argv) < 6:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    linux_host, linux_modules, windows_host, windows_modules = argv[1:5]
    wine = os.environ.get("WINE", "/usr/lib/wine/wine64")
    # Wine shows the machine's root as drive Z:.
    windows_modules_seen = "Z:" + os.path.abspath(windows_modules)
    failed = 0
    scenarios = argv[5:]
    for number, scenario in enumerate(scenarios, 1):
        linux = run([linux_host, "script", "-", "--modules", linux_modules], scenario)
        windows = run([wine, windows_host, "script", "-", "--modules", windows_modules_seen], scenario)
        problems = []
        if linux[0] != windows[0]:
            problems.append(f"exit status {linux[0]} on Linux, {windows[0]} under wine")
        try:
            a = records(linux[1], os.path.join(linux_modules, ""), ".so")
            b = records(windows[1], windows_modules_seen + "/", ".dll")
        except json.JSONDecodeError as e:
            problems.append(f"a trace line is not JSON: {e}")
            a = b = []
        for i in range(max(len(a), len(b))):
            left = a[i] if i < len(a) else None
            right = b[i] if i < len(b) else None
            if left != right:
                problems.append(f"record {i + 1}: Linux {json.dumps(left)}\n    wine  {json.dumps(right)}")
                break  # the rest follows from the first difference
        status = "same" if not problems else "DIFFERS"
        print(f"[{number}/{len(scenarios)}] {scenario}: {status} ({len(a)} records)", flush=True)
        for p in problems:
            print("    " + p)
        if problems and windows[2].strip():
            print("    wine's standard error: " + windows[2].strip()[-2000:])
        failed += bool(problems)
    print(f"compare_runs: {len(scenarios) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
