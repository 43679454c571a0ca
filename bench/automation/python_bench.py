"""The Python client's side of the automation benchmark: a VersionMajor round
trip (p50, p99) and ten fields of 50,000 bench elements, per call (sampled)
and batched, against the headless server named by QUEL_HEADLESS_SERVER.
    PYTHONPATH=build/bin/Automation/python QUEL_HEADLESS_SERVER=build/bin/AutomationHeadlessServer \
        python3 bench/automation/python_bench.py
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "automation", "python"))
import quellarion8  # noqa: E402
from automation_test_support import HeadlessServer  # noqa: E402

FIELDS = ["ID", "Description", "WBS", "Duration", "Priority", "TotalFloat", "PercentComplete", "Cost", "Critical",
          "Start"]


def main():
    server = HeadlessServer()
    try:
        client = quellarion8.Client(server.socket)
        app = client.Application()
        times = []
        for _ in range(2000):
            start = time.perf_counter()
            app.VersionMajor
            times.append((time.perf_counter() - start) * 1e6)
        times.sort()
        print(f"python VersionMajor p50 {times[len(times) // 2]:.1f} us p99 {times[len(times) * 99 // 100]:.1f} us")
        items = client.create_object("Quellarion8.HeadlessControl").Items(50000)
        start = time.perf_counter()
        rows = items.read(FIELDS)
        batched = time.perf_counter() - start
        print(f"python batched read of {len(rows)} x {len(FIELDS)}: {batched * 1000:.0f} ms")
        sampled = 1000
        start = time.perf_counter()
        for index, element in enumerate(items):
            for field in FIELDS:
                getattr(element, field)
            if index + 1 == sampled:
                break
        per_call = (time.perf_counter() - start) * 50000 / sampled
        print(f"python per-call read (scaled from {sampled}): {per_call * 1000:.0f} ms")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
