"""What every check script keeps: each check counted, each failure kept, and
at the end the failures and the closing line "N passed, N failed"."""


class Tally:
    def __init__(self):
        self.count = 0
        self.failures = []

    def check(self, condition, message):
        self.count += 1
        if not condition:
            self.failures.append(message)

    def report(self):
        for failure in self.failures:
            print("FAIL " + failure)
        print(f"{self.count - len(self.failures)} passed, {len(self.failures)} failed")
        return 1 if self.failures else 0
