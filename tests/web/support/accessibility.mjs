// The page as Chromium's accessibility tree gives it to a screen reader: the
// screen's lines, the focused element, and the entries of the game's log.
const collapse = (text) => text.replace(/\s+/g, ' ').trim();

export async function accessibilityView(page) {
  const client = await page.context().newCDPSession(page);
  try {
    const { nodes } = await client.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const children = (node) => (node.childIds ?? []).map((id) => byId.get(id)).filter(Boolean);
    // The text of a node: its static texts in order (the inline boxes under
    // them repeat them).
    const text = (node) => {
      if (node.role?.value === 'StaticText') return node.name?.value ?? '';
      return children(node).map(text).join('');
    };
    const find = (role, name) => nodes.find((node) => !node.ignored && node.role?.value === role &&
      (name === undefined || node.name?.value === name));
    const screen = find('application', 'Game screen');
    const log = find('log');
    // The document is focused too, around the element that has the focus.
    const focused = nodes.findLast((node) =>
      (node.properties ?? []).some((property) => property.name === 'focused' && property.value.value));
    return {
      screenLines: screen ? children(screen).map(text) : null,
      focused: focused ? {
        role: focused.role?.value, name: focused.name?.value ?? '',
        description: collapse(focused.description?.value ?? ''),
      } : null,
      // Each entry's lines: the paragraphs in it.
      logEntries: log ? children(log).map((entry) => children(entry).map((line) => collapse(text(line))))
        : null,
    };
  } finally {
    await client.detach();
  }
}
