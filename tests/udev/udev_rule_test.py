#!/usr/bin/env python3
"""The keyboards' udev rule, read as udevd reads it, over a table of devices described by their
sysfs chains: which nodes get the group velmar and the seat's user, and which get nothing.
No machine device or udev database is looked at. udev_rule_test.py <rule file>"""
import fnmatch
import re
import sys
import unittest

RULE_FILE = sys.argv.pop(1) if len(sys.argv) > 1 else "dorvel/60-velmar-keyboards.rules"

TOKEN = re.compile(r'\s*([A-Z]+)(?:\{([^}]+)\})?\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*(,|$)')
MATCH_KEYS = {"ACTION", "KERNEL", "SUBSYSTEM", "ENV", "ATTR"}
PARENT_KEYS = {"KERNELS", "SUBSYSTEMS", "ATTRS", "DRIVERS"}
ASSIGN_KEYS = {"ENV", "GROUP", "MODE", "OWNER", "TAG", "GOTO", "LABEL"}


def parse(text):
    """The rules as lists of (key, attribute, operator, value); a line udev would not take
    raises ValueError."""
    rules = []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        tokens, at = [], 0
        while at < len(line):
            found = TOKEN.match(line, at)
            if not found:
                raise ValueError(f"line {number}: cannot read {line[at:]!r}")
            key, attribute, operator, value, _ = found.groups()
            known = PARENT_KEYS | MATCH_KEYS if operator in ("==", "!=") else ASSIGN_KEYS
            if key not in known:
                raise ValueError(f"line {number}: {key}{operator} is not a udev key")
            tokens.append((key, attribute, operator, value))
            at = found.end()
        rules.append(tokens)
    labels = {value for rule in rules for key, _, _, value in rule if key == "LABEL"}
    for rule in rules:
        for key, _, _, value in rule:
            if key == "GOTO" and value not in labels:
                raise ValueError(f"GOTO to a missing label {value}")
    return rules


def matches(pattern, value):
    return value is not None and any(fnmatch.fnmatchcase(value, p) for p in pattern.split("|"))


def attribute_matches(device, name, pattern):
    value = device["attrs"].get(name)
    if value is None:
        return None  # udev matches neither == nor != on a missing attribute
    # udev drops the value's trailing blanks unless the pattern ends with one.
    return matches(pattern, value if pattern.endswith(" ") else value.rstrip())


def parent_matches(chain, tokens):
    for device in chain:  # the device itself, then each parent: all on the same one
        ok = True
        for key, attribute, operator, value in tokens:
            if key == "KERNELS":
                hit = matches(value, device["kernel"])
            elif key == "SUBSYSTEMS":
                hit = matches(value, device["subsystem"])
            else:
                hit = attribute_matches(device, attribute, value)
            if hit is None or hit != (operator == "=="):
                ok = False
                break
        if ok:
            return True
    return False


def apply(rules, chain, action="add"):
    """What the rules give the first device of the chain: its properties after the run."""
    result = {"env": {}, "group": None, "mode": None, "tags": set()}
    device, index = chain[0], 0
    while index < len(rules):
        rule = rules[index]
        index += 1
        values = {"ACTION": action, "KERNEL": device["kernel"], "SUBSYSTEM": device["subsystem"]}
        own = [t for t in rule if t[2] in ("==", "!=") and t[0] in MATCH_KEYS]
        parents = [t for t in rule if t[2] in ("==", "!=") and t[0] in PARENT_KEYS]
        ok = True
        for key, attribute, operator, value in own:
            if key == "ENV":
                actual = result["env"].get(attribute, "")
            elif key == "ATTR":
                actual = device["attrs"].get(attribute)
            else:
                actual = values[key]
            if matches(value, actual) != (operator == "=="):
                ok = False
        if not ok or (parents and not parent_matches(chain, parents)):
            continue
        for key, attribute, operator, value in rule:
            if key == "ENV" and operator == "=":
                result["env"][attribute] = value
            elif key == "GROUP":
                result["group"] = value
            elif key == "MODE":
                result["mode"] = value
            elif key == "TAG":
                result["tags"].add(value)
            elif key == "GOTO":
                index = next(i for i, r in enumerate(rules) if ("LABEL", None, "=", value) in r)
    return result


def device(kernel, subsystem, **attrs):
    return {"kernel": kernel, "subsystem": subsystem, "attrs": attrs}


def usb_keyboard(vendor, product, interfaces):
    """The nodes of a USB HID device, by name, each as its chain up to the root hub.
    interfaces: (class, subclass, protocol) per interface; each has a hidraw node, and an
    input device with an event node."""
    usb = device("1-3", "usb", idVendor=vendor, idProduct=product, bDeviceClass="00\n",
                 bNumInterfaces=f"{len(interfaces):2d}\n")
    # The root hub above it, with one interface as every hub has.
    hub = device("usb1", "usb", idVendor="1d6b", idProduct="0002", bDeviceClass="09\n",
                 bNumInterfaces=" 1\n")
    nodes = {}
    for number, (klass, subclass, protocol) in enumerate(interfaces):
        interface = device(f"1-3:1.{number}", "usb", bInterfaceClass=klass,
                           bInterfaceSubClass=subclass, bInterfaceProtocol=protocol)
        hid = device(f"0003:{vendor.upper()}:{product.upper()}.000{number + 2}", "hid")
        up = [hid, interface, usb, hub]
        inputdev = device(f"input{7 + number}", "input", name="teclado")
        nodes[f"hidraw{number}"] = [device(f"hidraw{number}", "hidraw")] + up
        nodes[f"event{number}"] = [device(f"event{7 + number}", "input"), inputdev] + up
        nodes[f"input{number}"] = [inputdev] + up
    nodes["usb"] = [usb, hub]
    return nodes


BOOT_KEYBOARD = ("03", "01", "01")
VENDOR = ("03", "00", "00")
GRANTED = ("velmar", "0660", True)
NOTHING = (None, None, False)


class KeyboardRule(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(RULE_FILE, encoding="utf-8") as file:
            cls.text = file.read()
        cls.rules = parse(cls.text)

    def access(self, chain, rules=None, action="add"):
        result = apply(rules or self.rules, chain, action)
        return result["group"], result["mode"], "uaccess" in result["tags"]

    def test_each_node_of_the_family_and_of_other_devices(self):
        two = usb_keyboard("1753", "0101", [BOOT_KEYBOARD, VENDOR])
        one = usb_keyboard("1753", "0101", [BOOT_KEYBOARD])
        one_plain = usb_keyboard("1753", "0101", [VENDOR])
        ilvar = usb_keyboard("1753", "0301", [BOOT_KEYBOARD, VENDOR])
        other = usb_keyboard("046d", "c31c", [BOOT_KEYBOARD, VENDOR])
        cases = [
            ("two interfaces: the keyboard's hidraw node", two["hidraw0"], NOTHING),
            ("two interfaces: the vendor collection's hidraw node", two["hidraw1"], GRANTED),
            ("two interfaces: the keyboard's event node", two["event0"], GRANTED),
            ("one boot interface with both collections", one["hidraw0"], GRANTED),
            ("one plain interface with both collections", one_plain["hidraw0"], GRANTED),
            ("one interface: the event node", one["event0"], GRANTED),
            ("the input device itself, not a node", two["input0"], NOTHING),
            ("the USB device", two["usb"], NOTHING),
            ("Ilvar: the vendor collection's hidraw node", ilvar["hidraw1"], GRANTED),
            ("Ilvar: the keyboard's hidraw node", ilvar["hidraw0"], NOTHING),
            ("Ilvar: no card capture, no event node", ilvar["event0"], NOTHING),
            ("another keyboard's hidraw node", other["hidraw1"], NOTHING),
            ("another keyboard's event node", other["event0"], NOTHING),
        ]
        for name, chain, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.access(chain), expected)
        self.assertEqual(self.access(two["hidraw1"], action="remove"), NOTHING)

    def test_an_extra_id_needs_only_the_documented_line(self):
        documented = re.search(r"^#\s+(KERNELS==.*)$", self.text, re.MULTILINE).group(1)
        extra = usb_keyboard("abcd", "0001", [BOOT_KEYBOARD, VENDOR])
        self.assertEqual(self.access(extra["hidraw1"]), NOTHING)
        with_line = parse(documented) + self.rules  # 59-velmar-ids.rules runs first
        self.assertEqual(self.access(extra["hidraw1"], with_line), GRANTED)
        self.assertEqual(self.access(extra["event0"], with_line), GRANTED)
        self.assertEqual(self.access(extra["hidraw0"], with_line), NOTHING)

    def test_the_reader_refuses_what_udev_would_not_take(self):
        for line in ['KERNEL=="x", GOTO="nowhere"', 'FOO=="1"', 'KERNEL=="x" GROUP="a"']:
            with self.subTest(line), self.assertRaises(ValueError):
                parse(line)


if __name__ == "__main__":
    unittest.main()
