import { Calendar, CalendarDays, CircleCheck, Download, FilePen, FileText, PenLine, Plus, RefreshCw, Send, User } from 'lucide-react';
import { EmptyState, ErrorLine, LoadingCard, Page, SuccessLine } from '../../core/frame/elements';
import { shortDate } from '../../core/text/shortDate';
import { Counters, Hero, Pills, SearchField } from '../shared/DocumentsParts';
import { LetterDialog } from './LetterDialog';
import { LetterPreview } from './LetterPreview';
import { cardTag, counters, creatorOf, FILTERS, visibleLetters, type Letter } from './rules';
import { useLetters } from './useLetters';
import './letters.css';

interface CardProps {
  letter: Letter;
  onView: () => void;
  onEdit: () => void;
  onPdf: () => void;
}

function LetterCard({ letter: l, onView, onEdit, onPdf }: CardProps) {
  return (
    <article className="panel letters-card" aria-label={cardTag(l)}>
      <header className="letters-card-head">
        <span className="docs-tag blue">{cardTag(l)}</span>
        <span className={`docs-tag ${l.pdf_gerado ? 'green' : 'amber'}`}>{l.pdf_gerado ? 'PDF gerado' : 'Em preparação'}</span>
      </header>
      <div className="letters-card-body">
        <span className="letters-sheet" aria-hidden="true">
          <FileText size={22} />
        </span>
        <div>
          <h3 className="letters-card-title">{l.titulo || l.assunto || 'Ofício sem título'}</h3>
          <p>
            <Send size={14} aria-hidden="true" /> {l.destinatario_nome || 'Destinatário não informado'}
          </p>
          <small>{l.destinatario_instituicao || l.destinatario_cargo || 'Instituição não informada'}</small>
        </div>
      </div>
      <div className="letters-card-meta">
        <span>
          <Calendar size={14} aria-hidden="true" /> {shortDate(l.data || l.criado_em || '')}
        </span>
        <span>
          <User size={14} aria-hidden="true" /> {creatorOf(l)}
        </span>
      </div>
      <footer className="letters-card-foot">
        <button type="button" className="btn btn-ghost small" onClick={onView}>
          Visualizar
        </button>
        <button type="button" className="btn btn-ghost small" onClick={onEdit}>
          <PenLine size={15} aria-hidden="true" /> Editar
        </button>
        <button type="button" className="btn btn-primary small" onClick={onPdf}>
          <Download size={15} aria-hidden="true" /> PDF
        </button>
      </footer>
    </article>
  );
}

export function LettersScreen() {
  const s = useLetters();
  const { list } = s;
  const shown = visibleLetters(list.items, s.filter, s.search);
  const count = counters(list.items);
  const year = new Date().getFullYear();
  return (
    <Page className="letters-page">
      <Hero
        module="oficios"
        eyebrow="DOCUMENTOS OFICIAIS"
        title="Controle de Ofícios"
        text="Redija, revise e arquive as comunicações oficiais do clube."
        actions={
          <>
            <button type="button" className="btn btn-ghost" onClick={() => void list.reload()}>
              <RefreshCw size={16} aria-hidden="true" /> Atualizar
            </button>
            <button type="button" className="btn btn-primary small" onClick={s.openNew}>
              <Plus size={16} aria-hidden="true" /> Novo ofício
            </button>
          </>
        }
      />
      {list.error && <ErrorLine message={list.error} />}
      <ErrorLine message={s.failure} />
      {s.message && <SuccessLine message={s.message} onDismiss={() => s.setMessage('')} />}
      <Counters
        items={[
          { icon: <FileText size={20} />, value: count.total, label: 'Ofícios registrados' },
          { icon: <CalendarDays size={20} />, value: count.thisYear, label: `Criados em ${year}` },
          { icon: <CircleCheck size={20} />, value: count.pdf, label: 'PDFs gerados' },
          { icon: <FilePen size={20} />, value: count.drafts, label: 'Em preparação' },
        ]}
      />
      <section className="panel letters-workspace">
        <div className="letters-toolbar">
          <div>
            <span className="eyebrow">ARQUIVO DO CLUBE</span>
            <h2>Correspondências oficiais</h2>
          </div>
          <Pills label="Situação" options={FILTERS} active={s.filter} onSelect={s.setFilter} />
        </div>
        <SearchField label="Buscar ofícios" placeholder="Buscar número, assunto ou destinatário…" value={s.search} onChange={s.setSearch} />
        {list.loading && list.items.length === 0 ? (
          <LoadingCard text="Organizando os documentos…" />
        ) : shown.length > 0 ? (
          <div className="letters-grid">
            {shown.map((l) => (
              <LetterCard
                key={String(l.id)}
                letter={l}
                onView={() => s.setPreview(l)}
                onEdit={() => s.openEdit(l)}
                onPdf={() => void s.generatePdf(l)}
              />
            ))}
          </div>
        ) : (
          <EmptyState symbol="▥" title="Nenhum ofício encontrado" text="Crie uma correspondência ou altere os filtros." />
        )}
      </section>
      {s.preview && (
        <LetterPreview
          letter={s.preview}
          busy={s.busy}
          error={s.failure}
          onEdit={() => s.preview && s.openEdit(s.preview)}
          onDelete={() => s.preview && void s.remove(s.preview)}
          onPdf={() => s.preview && void s.generatePdf(s.preview)}
          onClose={() => s.setPreview(null)}
        />
      )}
      {s.formOpen && (
        <LetterDialog
          editing={!!s.editing}
          form={s.form}
          busy={s.busy}
          error={s.failure}
          onChange={s.setForm}
          onSubmit={() => void s.save()}
          onClose={() => s.setFormOpen(false)}
        />
      )}
    </Page>
  );
}
