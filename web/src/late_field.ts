// A box's text field, kept in a <template> until the box first opens. Chrome's form filling
// looks through a page's text fields as soon as the page is read, and lays the whole page
// out to do it: a layout on the busy main thread before the first paint, done again once
// the script has set the window up. A field inside a template is not yet in the page.

export class LateField {
  private made: HTMLInputElement | null = null;

  constructor(private readonly id: string) {}

  // The field, to be changed before it is shown: the template's copy until then.
  get element(): HTMLInputElement {
    if (this.made) return this.made;
    const template = document.getElementById(`${this.id}-template`) as HTMLTemplateElement;
    return template.content.getElementById(this.id) as HTMLInputElement;
  }

  // The field in its box, brought out of its template the first time.
  shown(): HTMLInputElement {
    if (!this.made) {
      const template = document.getElementById(`${this.id}-template`) as HTMLTemplateElement;
      template.replaceWith(template.content);
      this.made = document.getElementById(this.id) as HTMLInputElement;
    }
    return this.made;
  }
}
