import { useCallback, useState } from 'react';
import { useAction, useResource } from '../../core/data/resource';
import { newOrderSeed } from './questions';

/** One page of a long list, and whether more items follow it. */
export interface ListPage<Item> {
  items: Item[];
  more: boolean;
}

/** Items asked for at a time; the rest come with "Carregar mais". */
export const LIST_PAGE = 50;

/** `shown` followed by the items of `next` not shown yet (the list may have grown meanwhile). */
export function appendNew<Item>(shown: Item[], next: Item[]): Item[] {
  const key = (item: Item) => String((item as { id?: unknown }).id);
  const seen = new Set(shown.map(key));
  return [...shown, ...next.filter((item) => !seen.has(key(item)))];
}

/**
 * The state the tasks and tests screens share: the list and its search and filter, the
 * success line, the item open for answering or for review, the answer being graded,
 * and the editor's form. Each screen adds its own requests and texts.
 */
export function useTrainingScreen<Item, Answer, Filter extends string, Form>(
  load: (skip: number) => Promise<ListPage<Item>>,
  loadFailed: string,
  firstFilter: Filter,
) {
  const firstPage = useCallback(() => load(0), [load]);
  const list = useResource<ListPage<Item>>(firstPage, { items: [], more: false }, loadFailed);
  // What a member does from the page (open, delete, release) fails on the page; what is
  // done inside a dialog (save, submit, grade, schedule) fails inside that dialog.
  const action = useAction();
  const dialog = useAction();
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<Filter>(firstFilter);
  const [success, setSuccess] = useState('');

  const [openItem, setOpenItem] = useState<Item | null>(null);
  const [fields, setFields] = useState<Record<string, string>>({});
  const [seed, setSeed] = useState(0);
  const [reviewing, setReviewing] = useState<Answer[] | null>(null);
  const [grading, setGrading] = useState<Answer | null>(null);
  const [grades, setGrades] = useState<Record<string, string>>({});

  const [form, setForm] = useState<Form | null>(null);
  const [editingId, setEditingId] = useState<string | null>(null);

  const changeWith =
    (by: typeof action) =>
    (work: () => Promise<unknown>, done: string, fallback: string, quiet = false) =>
      by.run(
        async () => {
          await work();
          setSuccess(done);
          void list.reload();
        },
        fallback,
        quiet,
      );
  const clearDialogError = () => dialog.setError('');

  return {
    list,
    action,
    dialog,
    /** Runs a change made from the page; on success shows `done` and loads the list again. */
    change: changeWith(action),
    /** The same for a change made in a dialog, whose failure the dialog shows. */
    dialogChange: changeWith(dialog),
    items: list.data.items,
    /** Older items remain after those loaded. */
    more: list.data.more,
    /** Appends the next page to the loaded items. */
    loadMore: () =>
      void action.run(async () => {
        const page = await load(list.data.items.length);
        list.setData((current) => ({ items: appendNew(current.items, page.items), more: page.more }));
      }, loadFailed),
    loading: list.busy && list.data.items.length === 0,
    busy: list.busy || action.busy || dialog.busy,
    error: action.error || list.error,
    refresh: () => {
      action.setError('');
      void list.reload();
    },
    search,
    setSearch,
    filter,
    setFilter,
    success,
    setSuccess,
    dismissSuccess: () => setSuccess(''),

    openItem,
    /** Opens an item for answering, with the fields it starts with and a fresh shuffle. */
    showAnswer: (item: Item, startFields: Record<string, string>) => {
      clearDialogError();
      setFields(startFields);
      setSeed(newOrderSeed());
      setReviewing(null);
      setOpenItem(item);
    },
    showReview: (item: Item, answers: Answer[]) => {
      clearDialogError();
      setOpenItem(item);
      setReviewing(answers);
    },
    close: () => {
      clearDialogError();
      setOpenItem(null);
      setReviewing(null);
      setGrading(null);
    },
    fields,
    setField: (key: string, value: string) => setFields((f) => ({ ...f, [key]: value })),
    seed,
    reviewing,
    grading,
    startGrading: (answer: Answer) => {
      clearDialogError();
      setGrades({});
      setGrading(answer);
    },
    stopGrading: () => {
      clearDialogError();
      setGrading(null);
    },
    grades,
    setGrade: (key: string, value: string) => setGrades((g) => ({ ...g, [key]: value })),

    form,
    setForm,
    editingId,
    editing: editingId !== null,
    /** Opens the editor on a new item (`id` null) or on the stored item with that id. */
    startEditor: (id: string | null, start: Form) => {
      clearDialogError();
      setEditingId(id);
      setForm(start);
    },
    closeEditor: () => {
      clearDialogError();
      setForm(null);
      setEditingId(null);
    },
  };
}
