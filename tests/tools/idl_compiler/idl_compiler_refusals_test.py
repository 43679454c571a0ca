"""The description compiler refuses descriptions that would give wrong stubs."""
import os
import subprocess
import sys
import tempfile
import unittest

COMPILER = os.environ.get("QUEL_IDL_COMPILER", os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools",
                                                             "idl_compiler", "quel_idl.py"))

HEAD = "library T { uuid({00000000-0000-0000-0000-000000000001});\n"
IFACE = "interface _I dual uuid({00000000-0000-0000-0000-000000000002}) {\n"


def compile_text(text):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "t.idl")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        out = os.path.join(folder, "out")
        result = subprocess.run([sys.executable, COMPILER, path, "--output-dir", out, "--base", "t"],
                                capture_output=True, text=True)
        return result.returncode, result.stderr, os.path.exists(out)


class IdlCompilerRefusals(unittest.TestCase):
    def test_accepts_a_sound_description(self):
        code, err, wrote = compile_text(HEAD + IFACE + "[id(1), propget] long A();\n[id(1), propput] void A(long V);\n};\n}\n")
        self.assertEqual(code, 0, err)
        self.assertTrue(wrote)

    def test_refuses(self):
        cases = {
            "duplicate dispid": ("[id(1)] void A();\n[id(1)] void B();\n", "duplicate dispid 1"),
            "two ids for a name": ("[id(1)] void A();\n[id(2), propget] long A();\n", "has dispids 1 and 2"),
            "optional before required": (
                "[id(1)] void A([optional, defaultvalue(1)] long X, long Y);\n", "optional parameters must be last"),
            "optional without default": ("[id(1)] void A([optional] long X);\n", "needs a default"),
            "unknown type": ("[id(1)] void A(Widget X);\n", "unknown type 'Widget'"),
            "risk-if of no parameter": ("[id(1), risk-if(Action: -1, 1)] void A(long X);\n", "risk-if names no parameter"),
        }
        for name, (members, message) in cases.items():
            with self.subTest(name):
                code, err, wrote = compile_text(HEAD + IFACE + members + "};\n}\n")
                self.assertEqual(code, 1)
                self.assertIn(message, err)
                self.assertIn("t.idl:", err, "the message names the file and line")
                self.assertFalse(wrote, "nothing is written for a refused description")

    def test_an_external_enumeration_is_left_to_the_engine(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "t.idl")
            with open(path, "w", encoding="utf-8") as f:
                f.write(HEAD + "enum enmOwn external { ownA = 0, ownB = 1 };\nenum enmMine { mineA = 0 };\n"
                        + IFACE + "[id(1), propget] enmOwn A();\n[id(1), propput] void A(enmOwn V);\n};\n}\n")
            out = os.path.join(folder, "out")
            result = subprocess.run([sys.executable, COMPILER, path, "--output-dir", out, "--base", "t"],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "t_interfaces.h"), encoding="utf-8") as f:
                interfaces = f.read()
            with open(os.path.join(out, "t_enums.py"), encoding="utf-8") as f:
                enums = f.read()
        self.assertNotIn("ownA", interfaces, "the engine declares it for C++")
        self.assertIn("mineA", interfaces)
        self.assertIn("ownB = 1", enums, "Python clients still get its names")

    def test_names_the_line_of_a_syntax_error(self):
        code, err, _ = compile_text(HEAD + IFACE + "[id(1)] void A(;\n};\n}\n")
        self.assertEqual(code, 1)
        self.assertIn("t.idl:3:", err)


if __name__ == "__main__":
    unittest.main()
